#include "fuzz/fuzz_pc.h"

#include <fstream>
#include <memory>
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

// The process's one machine: its device block and address space are made
// once and reset to power-on before every input, so that an input costs
// what its program does rather than the pages of a new machine.
struct ProcessPc {
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::Machine machine{devices.block()};
};

ProcessPc& ThePc() {
  static const std::unique_ptr<ProcessPc> pc = std::make_unique<ProcessPc>();
  return *pc;
}

// /dev/shm when there is one, else the system's temporary folder.
std::filesystem::path MemoryBackedFolder() {
  std::error_code error;
  const std::filesystem::path shm = "/dev/shm";
  if (std::filesystem::is_directory(shm, error)) return shm;
  return std::filesystem::temp_directory_path();
}

}  // namespace

const std::filesystem::path& DosFolder() {
  // In memory where the system has a memory-backed folder: every input
  // writes its data file, and some loaders their results, into it; on a
  // disk file system each such write costs a journal entry. Removed when
  // the process ends normally.
  static const tests::TempFolder folder("fuzz", MemoryBackedFolder());
  return folder.path();
}

void WriteDataFile(const std::string& name, std::span<const uint8_t> bytes) {
  // A new file rather than the old one truncated: the file system would
  // write a truncated file back to disk at once, for every input.
  std::filesystem::remove(DosFolder() / name);
  std::ofstream out(DosFolder() / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write the fuzz input into " + DosFolder().string());
}

void RunOnPc(const pc::MachineProfile& profile, const std::function<void()>& program, std::string_view script) {
  ProcessPc& pc = ThePc();
  pc.devices.powerOnReset(profile);
  pc.machine.powerOnReset();
  NoOutputs outputs;
  host::PcOptions options;
  options.fonts = Fonts();
  options.dos = dos::DosSettings{};
  options.dos->rootFolder = DosFolder().string();
  host::HeadlessRun run(pc.machine, script, &outputs, std::move(options));
  dos::setConsoleEchoSink([](std::string_view) {});  // messages would flood the fuzzer's output
  run.runProgram(program);
  dos::setConsoleEchoSink({});
}

}  // namespace kv9::fuzz
