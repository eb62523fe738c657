#include "fuzz/fuzz_pc.h"

#include <fstream>
#include <stdexcept>

#include "platform/dos/console_echo.h"
#include "platform/host/headless/headless_outputs.h"
#include "platform/host/headless/headless_run.h"
#include "tests/support/temp_folder.h"

namespace kv9::fuzz {
namespace {

// Screenshots, text screens and recordings go nowhere.
struct NoOutputs : host::HeadlessOutputs {
  void shot(const std::string&) override {}
  void text(const std::string&) override {}
  void record(const std::string&) override {}
};

const pc::BiosFonts& Fonts() {
  static const pc::BiosFonts fonts = host::standardBiosFonts();
  return fonts;
}

}  // namespace

const std::filesystem::path& DosFolder() {
  // Removed when the process ends normally.
  static const tests::TempFolder folder("fuzz");
  return folder.path();
}

void WriteDataFile(const std::string& name, std::span<const uint8_t> bytes) {
  std::ofstream out(DosFolder() / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write the fuzz input into " + DosFolder().string());
}

void RunOnPc(const pc::MachineProfile& profile, const std::function<void()>& program, std::string_view script) {
  NoOutputs outputs;
  host::PcOptions options;
  options.fonts = Fonts();
  options.dos = dos::DosSettings{};
  options.dos->rootFolder = DosFolder().string();
  host::HeadlessRun run(script, &outputs, profile, std::move(options));
  dos::setConsoleEchoSink([](std::string_view) {});  // messages would flood the fuzzer's output
  run.runProgram(program);
  dos::setConsoleEchoSink({});
}

}  // namespace kv9::fuzz
