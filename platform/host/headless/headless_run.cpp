/*
 * Assembles a machine, its devices, a script host and outputs, then runs one program function to
 * its end. Both constructors meet in install(), and runProgram() wraps its function in the
 * run-time library before handing it to run(). The result combines the exit code with what the
 * script player reports.
 */
#include "platform/host/headless/headless_run.h"

#include <stdexcept>

#include "platform/rtl/run_main.h"
#include "platform/rtl/runtime.h"

namespace kv9::host {
namespace {

pc::SharedDevices makeDevices(std::string_view script, const pc::MachineProfile& profile) {
  const Script parsed = parseScript(script);  // refuses a bad script before anything starts
  // A profile in the script wins over the caller's.
  return pc::SharedDevices::createPrivate(parsed.profile.value_or(profile), pc::HostKind::Headless);
}

}  // namespace

HeadlessRun::HeadlessRun(std::string_view script, HeadlessOutputs* outputs, const pc::MachineProfile& profile,
                         PcOptions options)
    : ownDevices_(makeDevices(script, profile)) {
  ownMachine_ = std::make_unique<pc::Machine>(ownDevices_->block());
  machine_ = ownMachine_.get();
  install(script, outputs, std::move(options));
}

HeadlessRun::HeadlessRun(pc::Machine& machine, std::string_view script, HeadlessOutputs* outputs, PcOptions options)
    : machine_(&machine) {
  install(script, outputs, std::move(options));
}

void HeadlessRun::install(std::string_view script, HeadlessOutputs* outputs, PcOptions options) {
  pc::DeviceBlock& block = machine_->devices();
  Script parsed = HeadlessHost::storeScript(block.hostState, script, block.clock.now);
  pcDevices_ = std::make_unique<PcDevices>(*machine_, std::move(options));
  if (!outputs) {
    capture_ = std::make_unique<MachineCapture>(block);
    outputs = capture_.get();
  }
  // host_ is declared last and so destroyed first, while the machine it detaches from still
  // exists.
  host_ = std::make_unique<HeadlessHost>(*machine_, outputs, std::move(parsed));
}

RunResult HeadlessRun::runProgram(const std::function<void()>& main) {
  if (!pcDevices_->dos()) throw std::logic_error("a program run needs a PC with DOS");
  return run([&] {
    rtl::Runtime runtime(*machine_, *pcDevices_->dos());
    return rtl::runMain(main);
  });
}

RunResult HeadlessRun::run(const std::function<int()>& program) {
  RunResult result;
  {
    pc::MachineScope scope(*machine_);
    try {
      // Power off is a normal end: exitCode stays empty, and the unfinished-script check below is
      // skipped.
      result.exitCode = program();
    } catch (const pc::PowerOff&) {
    }
  }
  if (capture_) capture_->finish(machine_->now());
  ScriptPlayer& player = host_->player();
  if (result.exitCode) {
    player.programEnded();
    const pc::ScriptStatus s = player.status();
    if (s == pc::ScriptStatus::Running || s == pc::ScriptStatus::WaitingInput) {
      result.unfinishedLine = player.currentLine();
    }
  }
  if (player.status() == pc::ScriptStatus::Failed) result.error = player.message();
  return result;
}

}  // namespace kv9::host
