#pragma once
// The headless host: no window and no wall clock. Machine time runs as fast
// as the program runs, jumps ahead when the program only polls, and a script
// (kept in the shared block) supplies the input and asks for screenshots.
// A program started by another attaches to the same block and continues the
// script where its parent was.

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/headless/headless_outputs.h"
#include "platform/host/headless/script.h"
#include "platform/host/headless/script_player.h"
#include "platform/machine/host_link.h"

namespace kv9::pc {
class Machine;
struct HostState;
}

namespace kv9::host {

class HeadlessHost : public pc::HostLink {
 public:
  // Checks `text` (ScriptError for a bad line or a script over 64 KiB) and
  // stores it in the block, to run from machine time `now`.
  static Script storeScript(pc::HostState& state, std::string_view text, pc::Nanos now);

  // Runs the script stored in the machine's block, from where it stands, and
  // becomes the machine's host.
  HeadlessHost(pc::Machine& machine, HeadlessOutputs* outputs);
  // The same with the stored script as storeScript() returned it, not parsed again.
  HeadlessHost(pc::Machine& machine, HeadlessOutputs* outputs, Script script);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  pc::Nanos pace(pc::Nanos target) override { return target; }
  pc::Nanos idle(pc::Machine& machine, pc::PollKind kind, pc::Nanos target) override;
  void service(pc::Machine& machine) override;

  ScriptPlayer& player() { return *player_; }

 private:
  pc::Machine& machine_;
  HeadlessOutputs* outputs_ = nullptr;
  Script script_;
  std::unique_ptr<ScriptPlayer> player_;
};

}  // namespace kv9::host
