/*
 * Starts a program on an emulated machine and turns its outcome into an exit code. The shared
 * device block comes first, either attached from a parent process or newly created; the machine
 * and its devices are then built on it. The host kind stored in the block picks the headless or
 * the real-time path, and both end in runOnMachine. Setup errors are reported on stderr under the
 * program's label.
 */
#include "platform/host/runner/run_program.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "platform/dos/console_echo.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_clock.h"
#include "platform/host/capture/machine_capture.h"
#include "platform/host/headless/environment.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/script.h"
#include "platform/host/pc_devices.h"
#include "platform/host/realtime/frame_handoff.h"
#include "platform/host/realtime/realtime_link.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/machine/device_block.h"
#include "platform/machine/machine.h"
#include "platform/machine/profile.h"
#include "platform/rtl/run_main.h"
#include "platform/rtl/runtime.h"

namespace kv9::host {
namespace {

// Exit codes of the host itself (the programs use 0-255 for their own).
constexpr int kSetupFailed = 2;
// Returned in place of the program's own code when the script fails.
constexpr int kScriptFailed = 3;

// Cuts the name at its first dot and lowers the case, so DEMO.EXE becomes demo; a name with no dot
// is kept whole.
std::string programLabel(std::string_view dosName) {
  std::string label(dosName.substr(0, dosName.find('.')));
  for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return label;
}

// The program itself, on the current thread: the run-time library's main
// block. Switching the machine off ends it at once.
int runOnMachine(pc::Machine& machine, PcDevices& pc, const std::function<void()>& main) {
  // Declared outside the try block so that the scope still holds when the console echo is flushed,
  // after the Runtime has been destroyed.
  pc::MachineScope scope(machine);
  // Stays 0 when PowerOff cuts the program short, so switching the machine off counts as a normal
  // end.
  int code = 0;
  try {
    rtl::Runtime runtime(machine, *pc.dos());
    code = rtl::runMain(main);
  } catch (const pc::PowerOff&) {
  }
  // The messages on the screen at the end reach the terminal too.
  dos::flushConsoleEcho();
  return code;
}

struct Session {
  pc::SharedDevices devices;
  bool headlessOwner = false;
};

Session openDevices() {
  // An inherited descriptor comes before every other setting: a child joins its parent's devices
  // and reads neither KV9_MACHINE nor the script. An empty value counts as unset.
  if (const char* fd = std::getenv(pc::SharedDevices::kEnvironmentName); fd && *fd) {
    return Session{pc::SharedDevices::attach(std::atoi(fd)), false};
  }
  const char* machineSetting = std::getenv("KV9_MACHINE");
  pc::MachineProfile profile = pc::parseProfile(machineSetting ? machineSetting : "");
  if (headlessSelected()) {
    const std::string text = scriptFromEnvironment();
    const Script script = parseScript(text);
    // A profile named in the script replaces the one from KV9_MACHINE.
    if (script.profile) profile = *script.profile;
    Session session{pc::SharedDevices::createShared(profile, pc::HostKind::Headless), true};
    // The script text goes into the shared block here, before runHeadless builds the host that
    // plays it.
    HeadlessHost::storeScript(session.devices.block().hostState, text, 0);
    return session;
  }
  Session session{pc::SharedDevices::createShared(profile, pc::HostKind::RealTime), false};
  // Only a new real-time machine takes the host's time. An attached child leaves the running clock
  // alone, and a headless run does not depend on the time of day.
  dos::setClockToHostLocalTime(session.devices.block().clock);
  return session;
}

int runHeadless(pc::Machine& machine, PcDevices& pc, bool owner, const std::string& label,
                const std::function<void()>& main) {
  pc::DeviceBlock& block = machine.devices();
  // The capture is built before the host, which keeps a pointer to it, and so is destroyed after
  // it.
  MachineCapture capture(block);
  HeadlessHost host(machine, &capture);
  const int code = runOnMachine(machine, pc, main);
  capture.finish(machine.now());
  ScriptPlayer& player = host.player();
  // Only the first program of a run ends a `wait-exit`; a child that ends
  // hands the script back to its parent.
  if (owner && !block.poweredOff.load()) player.programEnded();
  if (player.status() == pc::ScriptStatus::Failed) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), player.message().c_str());
    // The flag lives in the shared block, so it reaches the other programs on this machine as well
    // as this one.
    block.poweredOff.store(1);
    return kScriptFailed;
  }
  return code;
}

int runRealTime(pc::Machine& machine, PcDevices& pc, bool owner, const std::function<void()>& main) {
  pc::DeviceBlock& block = machine.devices();
  RealTimeLink link(block);
  FramePublisher publisher;
  // The first callback publishes a frame when one is asked for; the second reports whether input
  // events are waiting.
  link.addChore([&block, &publisher](pc::Machine& m) { publisher.publishIfAsked(block, m.activity()); },
                [&block] { return !block.input.events.empty(); });
  machine.setHost(&link);
  // A child runs without a window of its own, since the process that owns the devices already
  // presents the shared block.
  if (!owner) return runOnMachine(machine, pc, main);
  SdlHost window(block);
  return window.run([&] { return runOnMachine(machine, pc, main); });
}

}  // namespace

int runProgram(std::string_view dosName, const std::function<void()>& main) {
  const std::string label = programLabel(dosName);
  try {
    // The session must outlive everything below, because the machine, devices and hosts all work
    // on its block.
    Session session = openDevices();
    pc::DeviceBlock& block = session.devices.block();
    pc::Machine machine(block);
    dos::DosSettings settings;
    settings.programName = std::string(dosName);
    settings.comspec = dos::hostComspec();
    const dos::DriveFolders drive = dos::hostDrive();
    settings.rootFolder = drive.root;
    settings.writeFolder = drive.writes;
    settings.deviceFd = session.devices.fd();
    PcDevices pc(machine, PcOptions{.fonts = std::nullopt, .dos = std::move(settings)});
    const bool owner = session.devices.owner();
    // Asks the block, not the environment, so a child follows the host kind its parent chose.
    if (block.host == pc::HostKind::Headless) return runHeadless(machine, pc, owner, label, main);
    return runRealTime(machine, pc, owner, main);
  } catch (const pc::BadProfile& e) {
    std::fprintf(stderr, "%s: KV9_MACHINE: %s\n", label.c_str(), e.what());
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), e.what());
  }
  // Reached only after one of the exceptions above; a finished run has already returned its own
  // code.
  return kSetupFailed;
}

}  // namespace kv9::host
