/*
 * Connects a stored script to a machine: storeScript() puts checked text into the host state, a
 * constructor builds the player and registers the host, and the machine then calls idle() and
 * service(). Both can end the run by throwing PowerOff, which unwinds the running program.
 */
#include "platform/host/headless/headless_host.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace kv9::host {

Script HeadlessHost::storeScript(pc::HostState& state, std::string_view text, pc::Nanos now) {
  if (text.size() > pc::HostState::kScriptCapacity) {
    throw ScriptError(0, "the script is longer than 64 KiB");
  }
  // Parsing comes first, so a script that throws leaves the stored one untouched.
  Script script = parseScript(text);
  std::copy(text.begin(), text.end(), state.script.begin());
  state.scriptLength = static_cast<uint32_t>(text.size());
  ScriptPlayer::start(state, now);
  return script;
}

namespace {

Script StoredScript(const pc::HostState& state) {
  // The clamp keeps the view inside the array whatever length the block holds.
  const uint32_t length = std::min(state.scriptLength, pc::HostState::kScriptCapacity);
  return parseScript(std::string_view(state.script.data(), length));
}

}  // namespace

HeadlessHost::HeadlessHost(pc::Machine& machine, HeadlessOutputs* outputs)
    : HeadlessHost(machine, outputs, StoredScript(machine.devices().hostState)) {}

HeadlessHost::HeadlessHost(pc::Machine& machine, HeadlessOutputs* outputs, Script script)
    : machine_(machine), outputs_(outputs), script_(std::move(script)) {
  player_ = std::make_unique<ScriptPlayer>(machine, script_, outputs);
  machine_.setHost(this);
}

HeadlessHost::~HeadlessHost() {
  // Another host may have been installed since; that one stays.
  if (machine_.host() == this) machine_.setHost(nullptr);
}

pc::Nanos HeadlessHost::idle(pc::Machine& machine, pc::PollKind kind, pc::Nanos target) {
  const pc::InputState& input = machine.devices().input;
  const bool nothingPending = input.events.empty() && input.keyboard.pendingCount == 0;
  // With no event or key pending and the player idle, polls other than Status get the present time
  // back instead of `target`.
  if (kind != pc::PollKind::Status && nothingPending && player_->inputIdle(machine.now())) return machine.now();
  if (target == pc::kNever) {
    // Nothing can ever happen again: the run is over.
    machine.devices().poweredOff.store(1);
    throw pc::PowerOff{};
  }
  return target;
}

void HeadlessHost::service(pc::Machine& machine) {
  if (machine.devices().poweredOff.load(std::memory_order_relaxed) != 0) throw pc::PowerOff{};
  if (outputs_) outputs_->advance(machine.now());
}

}  // namespace kv9::host
