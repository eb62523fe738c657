#pragma once
// Carries out a headless script at machine time: a timed device of the
// machine whose events are the script's steps. Its progress lives in the
// shared block (HostState), so a program started by another continues the
// same script where its parent was, and the parent goes on after it.

#include <string>

#include "platform/host/headless/headless_outputs.h"
#include "platform/host/headless/script.h"
#include "platform/machine/device_block.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/timed_device.h"

namespace kv9::pc {
class Machine;
}

namespace kv9::host {

class ScriptPlayer : public pc::TimedDevice {
 public:
  // Joins the machine's timed devices; `outputs` may be null (shot, text and record then fail).
  ScriptPlayer(pc::Machine& machine, const Script& script, HeadlessOutputs* outputs);
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Starts the script from its first command at the current machine time.
  static void start(pc::HostState& state, pc::Nanos now);

  pc::Nanos nextEvent() const override;
  void onEvent(pc::Nanos now) override;
  // Its steps move only in its events and when the program waits or ends.
  bool tellsWhenEventMoves() const override { return true; }

  // The program polls for input and none is pending: ends a wait-input.
  // True when the script moves on.
  bool inputIdle(pc::Nanos now);
  // The program that the run started has ended: ends a wait-exit, also one
  // that only the release of the program's last key stood before.
  void programEnded();

  pc::ScriptStatus status() const { return progress_.status; }
  // The line of the command the script is at (0 when it has none left).
  int currentLine() const;
  std::string message() const;

 private:
  void execute(const Step& step, pc::Nanos now);
  void fail(const std::string& what);
  void powerOff();

  pc::Machine& machine_;
  const Script& script_;
  HeadlessOutputs* outputs_;
  pc::DeviceBlock& devices_;
  pc::ScriptProgress& progress_;
  pc::HostInput input_;
};

}  // namespace kv9::host
