// kv9_play_module MODULE.mod OUT.wav SECONDS
//
// Plays a module through the reader's music choice (mod1.mod and mod2.mod)
// or PlayModule (any other name) on a headless PC with a Sound Blaster at
// 220h, and records SECONDS of machine time of its sound as a WAV file.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"
#include "reader/music/music.h"

namespace {

using kv9::reader::music::DetectBlaster;
using kv9::reader::music::InitMusic;
using kv9::reader::music::MusicChoice;
using kv9::reader::music::PlayModule;

void PlayForever(const std::string& name) {
  InitMusic();
  if (name == "mod1.mod" || name == "mod2.mod") {
    MusicChoice(name.substr(0, 4));
  } else {
    const int result = PlayModule(name, DetectBlaster(), 8000);
    if (result != 0) std::fprintf(stderr, "PlayModule: result %d\n", result);
  }
  // The menu's wait for a key, until the script switches the machine off.
  for (;;) {
    kv9::pc::Registers r;
    r.ax = 0x0100;
    kv9::pc::intr(0x16, r);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::strtod(argv[3], nullptr) <= 0) {
    std::fprintf(stderr, "usage: kv9_play_module MODULE.mod OUT.wav SECONDS\n");
    return 2;
  }
  const std::string module = argv[1];
  const size_t slash = module.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : module.substr(0, slash);
  const std::string name = slash == std::string::npos ? module : module.substr(slash + 1);

  kv9::host::PcOptions options;
  options.dos = kv9::dos::DosSettings{};
  options.dos->rootFolder = folder;
  const std::string script = std::string("record ") + argv[2] + "\nwait " + argv[3] + "\nquit\n";
  try {
    kv9::host::HeadlessRun run(script, nullptr, kv9::pc::MachineProfile{}, options);
    const kv9::host::RunResult result = run.runProgram([&] { PlayForever(name); });
    if (!result.error.empty()) {
      std::fprintf(stderr, "%s\n", result.error.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_play_module: %s\n", e.what());
    return 1;
  }
  return 0;
}
