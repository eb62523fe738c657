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
#include "platform/host/capture/machine_capture.h"
#include "platform/host/pc_devices.h"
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
  // Without `outputs` the run writes real screenshots, text screens and WAV
  // files from the machine.
  explicit HeadlessRun(std::string_view script, HeadlessOutputs* outputs = nullptr,
                       const pc::MachineProfile& profile = pc::MachineProfile{}, PcOptions options = {});
  // The same on a machine of the caller's, which it has reset to power-on
  // (its device block and the machine) for this run: many short runs in one
  // process without building a machine for each. The script's `machine`
  // line is the caller's to apply.
  HeadlessRun(pc::Machine& machine, std::string_view script, HeadlessOutputs* outputs, PcOptions options);

  pc::Machine& machine() { return *machine_; }
  pc::DeviceBlock& devices() { return machine_->devices(); }

  // Runs `program` as the machine's current program until it returns or the
  // machine is switched off.
  RunResult run(const std::function<int()>& program);
  // Runs a program written against the run-time library (the PC must have
  // DOS): exit procedures, Halt and run-time error stops as in a real run.
  RunResult runProgram(const std::function<void()>& main);
  PcDevices& pc() { return *pcDevices_; }

 private:
  void install(std::string_view script, HeadlessOutputs* outputs, PcOptions options);

  std::optional<pc::SharedDevices> ownDevices_;
  std::unique_ptr<pc::Machine> ownMachine_;
  pc::Machine* machine_ = nullptr;
  std::unique_ptr<PcDevices> pcDevices_;
  std::unique_ptr<MachineCapture> capture_;
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace kv9::host
