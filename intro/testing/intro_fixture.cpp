/*
 * Runs a test's program to its end on a fresh headless machine, with console text collected
 * through a sink for the length of the run. The machine is kept afterwards, so a test can still
 * inspect its video state and memory until the next run replaces it.
 */
#include "intro/testing/intro_fixture.h"

#include <fstream>

#include "platform/crt/crt.h"
#include "platform/dos/console_echo.h"
#include "platform/machine/vga_timing.h"

namespace kv9::intro::testing {

IntroFixture::IntroFixture() : magazine_(KV9_MAGAZINE_DIR), folder_(own_.path()) {}

// Ends the machine first, while the output string, which is declared after it and so destroyed
// before it, still exists.
IntroFixture::~IntroFixture() { run_.reset(); }

void IntroFixture::WriteFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::ofstream(own_ / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void IntroFixture::RemoveFile(const std::string& name) { std::filesystem::remove(own_ / name); }

std::optional<int> IntroFixture::RunIntroPiece(const std::function<void()>& program, const std::string& script) {
  output_.clear();
  dos::setConsoleEchoSink([this](std::string_view text) { output_ += text; });
  dos::DosSettings settings;
  settings.rootFolder = folder_.string();
  settings.programName = "KV9DEMO.EXE";
  host::PcOptions options;
  options.dos = settings;
  run_ = std::make_unique<host::HeadlessRun>(script, nullptr, pc::MachineProfile{}, options);
  const host::RunResult result = run_->runProgram([&] {
    crt::init();
    program();
  });
  dos::setConsoleEchoSink({});
  scriptError_ = result.error;
  return result.exitCode;
}

int64_t IntroFixture::RetracesSinceModeSet() {
  const pc::RasterTiming timing = pc::vgaTiming(Vga());
  // Time since the first retrace after the mode set began; negative before it. That retrace counts
  // as 1, so two and a half frames later the result is 3.
  const pc::Nanos sinceFirst = Machine().now() - Vga().timingAnchor - timing.linePeriod * timing.retraceStart;
  return sinceFirst < 0 ? 0 : sinceFirst / timing.framePeriod() + 1;
}

}  // namespace kv9::intro::testing
