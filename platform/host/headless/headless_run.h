#pragma once
// Runs a program function on a private headless machine with a script, in
// this process: for tests. The script is checked first (ScriptError); its
// `machine` line, if any, chooses the machine profile.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/headless_outputs.h"
#include "platform/host/headless/pc_devices.h"
#include "platform/machine/device_block.h"
#include "platform/machine/machine.h"

namespace kv9::host {

struct RunResult {
  std::optional<int> exitCode;  // none when the machine was switched off first
  std::string error;            // why the script failed, empty if it did not
  int unfinishedLine = 0;       // the script's line when the program ended before it
};

class HeadlessRun {
 public:
  explicit HeadlessRun(std::string_view script, HeadlessOutputs* outputs = nullptr,
                       const pc::MachineProfile& profile = pc::MachineProfile{});

  pc::Machine& machine() { return *machine_; }
  pc::DeviceBlock& devices() { return devices_.block(); }

  // Runs `program` as the machine's current program until it returns or the
  // machine is switched off.
  RunResult run(const std::function<int()>& program);

 private:
  pc::SharedDevices devices_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<PcDevices> pcDevices_;
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace kv9::host
