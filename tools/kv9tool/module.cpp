// kv9tool module info|trace|render FILE.mod ...
//
// A module as the reader plays it: read with the content tools' module
// reader, played through the reader's own engine on a headless PC.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/music/module.h"
#include "content/music/playback.h"
#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"
#include "reader/music/music.h"
#include "tools/kv9tool/command.h"
#include "tools/kv9tool/dos_file.h"
#include "tools/kv9tool/host_files.h"
#include "tools/kv9tool/module_effects.h"
#include "tools/kv9tool/progress.h"

namespace kv9::tool {
namespace {

namespace fs = std::filesystem;

// The decoder's error does not go out as it is: it is rethrown with the file's name in front. An
// unreadable or malformed module therefore ends in exit code 2, not 1.
music::Module readModule(const fs::path& file) {
  const std::vector<uint8_t> bytes = readInput(file);
  try {
    return music::decodeModule(bytes);
  } catch (const music::FormatError& e) {
    throw InputError(file.string() + ": " + e.what());
  }
}

// Plays until the song loops; the player's refusal is the module's problem.
std::optional<music::Playback> play(const fs::path& file, const music::Module& module) {
  // The refusal is printed on stdout as a finding, and the empty result tells info and trace to
  // return exit code 1.
  try {
    return music::playThroughReader(module);
  } catch (const music::PlayError& e) {
    std::printf("%s: %s\n", file.string().c_str(), e.what());
    return std::nullopt;
  }
}

// Prints what the file holds before playing it, so a module the player refuses still gets its full
// listing.
int info(const fs::path& file) {
  const music::Module module = readModule(file);
  std::printf("title: %s\n", module.title.c_str());
  std::printf("samples:\n");
  for (size_t i = 0; i < module.samples.size(); ++i) {
    const music::Sample& s = module.samples[i];
    // Only slots without both data and name are left out. The numbers still count every slot from
    // 1, so the list can have gaps.
    if (s.data.empty() && s.name.empty()) continue;
    std::printf("  %2zu %-22s %6zu bytes  volume %2u", i + 1, s.name.c_str(), s.data.size(), s.volume);
    // Loop points are kept in words of two bytes and printed in bytes: start 100 with length 50
    // shows as loop 200-300.
    if (s.loops())
      std::printf("  loop %u-%u\n", 2u * s.repeatStart, 2u * (s.repeatStart + s.repeatLength));
    else
      std::printf("\n");
  }
  std::printf("order list (%zu positions):", module.order.size());
  for (const uint8_t p : module.order) std::printf(" %u", p);
  std::printf("\npatterns: %zu\n", module.patterns.size());
  const auto used = effectsUsed(module);
  std::printf("effects used:");
  for (const auto& [effect, use] : used) std::printf(" %s", effect.c_str());
  std::printf("%s\n", used.empty() ? " none" : "");
  const std::string ignored = ignoredEffects(used);
  std::printf("ignored by the reader's player: %s\n", ignored.empty() ? "none" : ignored.c_str());
  const std::optional<music::Playback> playback = play(file, module);
  if (!playback) return kProblems;
  // A song that does not loop within the limit is reported but is not a problem; the exit code
  // stays 0.
  if (playback->loop.looped)
    std::printf("loops after %.2f s: from position %d back to %d\n", playback->loop.seconds(), playback->loop.from,
                playback->loop.to);
  else
    std::printf("does not loop within %.0f minutes\n", double(music::kPlayLimitTicks) / music::kTicksPerSecond / 60);
  return kFine;
}

// Plays the song to its end before printing the table, so a refused module gives only the refusal,
// without a heading.
int trace(const fs::path& file) {
  const music::Module module = readModule(file);
  const std::optional<music::Playback> playback = play(file, module);
  if (!playback) return kProblems;
  std::printf("    time  position  pattern  row  speed\n");
  for (const music::PlayedRow& r : playback->rows)
    std::printf("%8.3f  %8d  %7d  %3d  %5d\n", r.seconds(), r.position, r.pattern, r.row, r.speed);
  if (playback->loop.looped)
    std::printf("loops at %.3f s: position %d goes on at %d\n", playback->loop.seconds(), playback->loop.from,
                playback->loop.to);
  return kFine;
}

// The reader's engine with a Sound Blaster at 220h, as the menu starts it;
// the machine's own recording of the card's output.
int render(const fs::path& file, const fs::path& wav, double seconds) {
  const fs::path inputs[] = {file};
  // Comes before anything is created, so a refused target leaves neither a copy nor a temporary
  // file behind.
  refuseOverwrite(wav, inputs);
  // Has to outlive the run: it may own the temporary folder that serves as the DOS drive.
  const DosFile dos(file);
  // Until commit() the recording has only its temporary name; each throw or early return below
  // lets the destructor remove it.
  OutputFile out(wav);
  host::PcOptions options;
  options.dos = dos::DosSettings{};
  options.dos->rootFolder = dos.root();
  // The machine records into the temporary file, not the target. The seconds are written with six
  // decimals, so the default gives "wait 30.000000".
  const std::string script = "record " + out.temporary().string() + "\nwait " + std::to_string(seconds) + "\nquit\n";
  int result = reader::music::kModulePlaying;
  {
    // This block ends the machine and the progress display before the code below prints a refusal
    // or renames the recording.
    Progress progress("rendering", 1);
    progress.show(1, file.filename().string());
    host::HeadlessRun run(script, nullptr, pc::MachineProfile{}, options);
    const host::RunResult ended = run.runProgram([&] {
      using namespace reader::music;
      InitMusic();
      result = PlayModule(rtl::String(dos.name()), DetectBlaster(), 8000);
      // Ends the program at once instead of waiting out the script; result, captured by reference,
      // carries the code to the test after the block.
      if (result != kModulePlaying) return;
      // The menu's wait for a key, until the script switches the machine off.
      for (;;) {
        pc::Registers r;
        // Function 1 in AH asks the BIOS whether a key is waiting, without taking it or stopping
        // for it. The BIOS answers in AX, so the registers are set afresh on each pass.
        r.ax = 0x0100;
        pc::intr(0x16, r);
      }
    });
    if (!ended.error.empty()) throw InputError(ended.error);
  }
  // Returning here without commit() means that a refused module leaves no WAV, and an older file
  // of that name stays untouched.
  if (result != reader::music::kModulePlaying) {
    std::printf("%s: the reader's player refuses the module (result %d)\n", file.string().c_str(), result);
    return kProblems;
  }
  out.commit();
  return kFine;
}

// Each form is matched together with its number of arguments, so "info a.mod b.mod" drops through
// to the last error, which names info.
int runModule(const Args& args) {
  if (args.size() < 2) throw UsageError("expected info, trace or render and a module");
  if (args[0] == "info" && args.size() == 2) return info(args[1]);
  if (args[0] == "trace" && args.size() == 2) return trace(args[1]);
  if (args[0] == "render" && (args.size() == 3 || args.size() == 4)) {
    double seconds = 30;
    if (args.size() == 4) {
      char* end = nullptr;
      seconds = std::strtod(args[3].c_str(), &end);
      // strtod stops at the first character it cannot use, so "10s" leaves end on the s and is
      // refused. Writing !(seconds > 0) also refuses NaN, for which a test with <= would be false.
      // An empty argument reads as 0 and fails too; 3600 itself is allowed.
      if (*end != '\0' || !(seconds > 0) || seconds > 3600) throw UsageError("SECONDS must be a number from 0 to 3600");
    }
    return render(args[1], args[2], seconds);
  }
  throw UsageError("wrong arguments for module " + args[0]);
}

}  // namespace

// The extern declaration in command.h gives this constant external linkage; without it a const at
// namespace scope would be local to its file and main could not link to it.
const Command kModuleCommand{
    "module", "a module's contents, its rows as played, its sound",
    "usage: kv9tool module info FILE.mod\n"
    "       kv9tool module trace FILE.mod\n"
    "       kv9tool module render FILE.mod OUT.wav [SECONDS]\n\n"
    "info: title, samples with lengths and loops, the order list, the effects used and\n"
    "which of them the reader's player ignores, and the time until the song loops.\n"
    "trace: one line per row the reader's engine plays (time in seconds, song position,\n"
    "pattern, row, speed), until the song loops.\n"
    "render: SECONDS (default 30) of the reader's engine through a Sound Blaster as WAV.\n"
    "A module the reader's player refuses (too big for its heap, say) is exit code 1.\n",
    runModule};

}  // namespace kv9::tool
