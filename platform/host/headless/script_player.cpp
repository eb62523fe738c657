/*
 * Walks a parsed script step by step as machine time passes. nextEvent() gives the time the player
 * is next due, and onEvent() then runs steps until a wait moves that time forward or a step
 * changes the status. The two open-ended waits are ended from outside, by inputIdle() and
 * programEnded(), or by their deadline, which fails the script. Position, status and error text
 * live in the machine's shared host state: start() sets them, and constructing a player leaves
 * them alone.
 */
#include "platform/host/headless/script_player.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/machine.h"

namespace kv9::host {

using pc::Nanos;
using pc::ScriptStatus;

// `script` is held by reference, as are the machine and its block, so all three must outlive the
// player.
ScriptPlayer::ScriptPlayer(pc::Machine& machine, const Script& script, HeadlessOutputs* outputs)
    : machine_(machine),
      script_(script),
      outputs_(outputs),
      devices_(machine.devices()),
      progress_(machine.devices().hostState.progress),
      input_(machine.devices().input) {
  machine_.addTimedDevice(this);
}

ScriptPlayer::~ScriptPlayer() { machine_.removeTimedDevice(this); }

void ScriptPlayer::start(pc::HostState& state, Nanos now) {
  // `at` = now makes the first step due at once.
  state.progress = pc::ScriptProgress{ScriptStatus::Running, 0, 0, now, pc::kNever};
  state.message.fill('\0');
}

Nanos ScriptPlayer::nextEvent() const {
  switch (progress_.status) {
    case ScriptStatus::Running: return progress_.at;
    // While waiting, the only event of its own is the time limit.
    case ScriptStatus::WaitingInput:
    case ScriptStatus::WaitingExit: return progress_.deadline;
    default: return pc::kNever;
  }
}

void ScriptPlayer::onEvent(Nanos now) {
  if (progress_.status == ScriptStatus::WaitingInput && now >= progress_.deadline) {
    return fail("the program did not wait for input within 60 s of machine time");
  }
  if (progress_.status == ScriptStatus::WaitingExit && now >= progress_.deadline) {
    return fail("the program did not end within 600 s of machine time");
  }
  while (progress_.status == ScriptStatus::Running && progress_.at <= now) {
    if (progress_.command >= script_.commands.size()) {
      // Without a wait-exit the end of the script switches the machine off.
      progress_.status = ScriptStatus::Finished;
      powerOff();
      return;
    }
    const Command& command = script_.commands[progress_.command];
    // A finished command stays current until its last wait is over, so currentLine() still names
    // `wait 5` during those 5 s.
    if (progress_.step >= command.steps.size()) {
      ++progress_.command;
      progress_.step = 0;
      continue;
    }
    const Step& step = command.steps[progress_.step];
    // Advanced before the step runs, so a player that resumes after a wait does not repeat it.
    // `command` stays put, which lets fail() name the right line.
    ++progress_.step;
    execute(step, now);
  }
}

void ScriptPlayer::execute(const Step& step, Nanos now) {
  // A failed capture, whether the outputs are null or throw, becomes a script failure instead of
  // an exception passing through the machine's event handling.
  const auto output = [&](auto member, const char* what) {
    if (!outputs_) return fail(std::string("this host cannot write ") + what);
    try {
      (outputs_->*member)(step.path);
    } catch (const std::exception& e) {
      fail(e.what());
    }
  };
  switch (step.kind) {
    case StepKind::Wait:
      // With a duration above zero this ends the loop in onEvent(), since `at` is now later than
      // `now`.
      progress_.at = now + step.duration;
      break;
    case StepKind::KeyDown:
      input_.pressKey(step.key, step.character);
      break;
    case StepKind::KeyUp:
      input_.releaseKey(step.key);
      break;
    case StepKind::MouseMove:
      input_.moveMouseTo(step.x, step.y);
      break;
    case StepKind::MouseButton:
      input_.mouseButton(step.button, step.pressed);
      break;
    case StepKind::Shot:
      output(&HeadlessOutputs::shot, "screenshots");
      break;
    case StepKind::Text:
      output(&HeadlessOutputs::text, "text screens");
      break;
    case StepKind::Record:
      output(&HeadlessOutputs::record, "sound");
      break;
    case StepKind::WaitInput:
      progress_.status = ScriptStatus::WaitingInput;
      progress_.deadline = now + kWaitInputLimit;
      break;
    case StepKind::WaitExit:
      progress_.status = ScriptStatus::WaitingExit;
      progress_.deadline = now + kWaitExitLimit;
      break;
    case StepKind::Quit:
      progress_.status = ScriptStatus::Finished;
      powerOff();
      break;
  }
}

bool ScriptPlayer::inputIdle(Nanos now) {
  if (progress_.status != ScriptStatus::WaitingInput) return false;
  progress_.status = ScriptStatus::Running;
  progress_.deadline = pc::kNever;
  progress_.at = now;
  // The next event changed outside onEvent(), and tellsWhenEventMoves() promises that such a move
  // is announced.
  eventMoved();
  return true;
}

void ScriptPlayer::programEnded() {
  if (progress_.status == ScriptStatus::Running && progress_.command < script_.commands.size()) {
    // A program that ends on a key press leaves that key's release undone:
    // that still counts as reaching the wait-exit (or the end) that follows.
    const Command& command = script_.commands[progress_.command];
    // For `key Esc` the steps are down, wait, up. A program that ends on the press stops at step 2
    // of 3, with only the release left. The min keeps the start of the range within the command.
    const bool onlyReleasesLeft =
        std::all_of(command.steps.begin() + std::min<size_t>(progress_.step, command.steps.size()), command.steps.end(),
                    [](const Step& s) {
                      return s.kind == StepKind::Wait || s.kind == StepKind::KeyUp ||
                             (s.kind == StepKind::MouseButton && !s.pressed);
                    });
    const size_t next = progress_.command + 1;
    // Accepts the last command, or one followed by a closing wait-exit. With anything else ahead
    // the status stays Running and the script counts as unfinished.
    const bool thenExit = next == script_.commands.size() ||
                          (next + 1 == script_.commands.size() && script_.commands[next].steps.size() == 1 &&
                           script_.commands[next].steps[0].kind == StepKind::WaitExit);
    if (onlyReleasesLeft && thenExit) progress_.status = ScriptStatus::WaitingExit;
  }
  if (progress_.status == ScriptStatus::WaitingExit) {
    progress_.status = ScriptStatus::Finished;
    progress_.deadline = pc::kNever;
  }
  eventMoved();
}

int ScriptPlayer::currentLine() const {
  if (progress_.command >= script_.commands.size()) return 0;
  return script_.commands[progress_.command].line;
}

std::string ScriptPlayer::message() const {
  const auto& m = devices_.hostState.message;
  return std::string(m.data(), strnlen(m.data(), m.size()));
}

void ScriptPlayer::fail(const std::string& what) {
  const Command* command =
      progress_.command < script_.commands.size() ? &script_.commands[progress_.command] : nullptr;
  const std::string text = command ? "script line " + std::to_string(command->line) + ": " + command->name + ": " + what
                                   : "script: " + what;
  auto& m = devices_.hostState.message;
  // Text too long for the fixed buffer is cut, with one byte kept for the terminator.
  const size_t n = std::min(text.size(), m.size() - 1);
  std::copy_n(text.begin(), n, m.begin());
  m[n] = '\0';
  progress_.status = ScriptStatus::Failed;
  powerOff();
}

void ScriptPlayer::powerOff() { devices_.poweredOff.store(1); }

}  // namespace kv9::host
