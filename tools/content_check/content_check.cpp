// kv9_content_check MAGAZINE_FOLDER
//
// Runs every data file of the magazine folder through the program's own
// loader on a headless PC, as a reader's PC would load it, and fails (exit
// code 1, naming the file) when a loader refuses one: the build runs it after
// generating the files, so a picture the reader would refuse or a module its
// player rejects never ships.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"
#include "platform/rtl/run_error.h"
#include "reader/music/music.h"
#include "reader/pictures/pcx_viewer.h"

namespace {

using kv9::host::HeadlessRun;
using kv9::host::PcOptions;

struct Check {
  std::string file;
  std::string what;
  // The program code that loads the file; it must end with exit code 0.
  std::function<void()> load;
  // Keys the loader waits for.
  std::string script = "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nquit\n";
};

bool run(const std::string& folder, const Check& check) {
  PcOptions options;
  options.dos = kv9::dos::DosSettings{};
  options.dos->rootFolder = folder;
  try {
    HeadlessRun headless(check.script, nullptr, kv9::pc::MachineProfile{}, options);
    const kv9::host::RunResult result = headless.runProgram(check.load);
    if (result.exitCode && *result.exitCode == 0) return true;
    std::fprintf(stderr, "content check: %s: %s refused it (exit code %d)\n", check.file.c_str(), check.what.c_str(),
                 result.exitCode.value_or(-1));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "content check: %s: %s\n", check.file.c_str(), e.what());
  }
  return false;
}

void playModule(const std::string& name) {
  using namespace kv9::reader::music;
  InitMusic();
  const uint8_t result = PlayModule(kv9::rtl::String(name), DetectBlaster(), 8000);
  StopMusic();
  if (result != 0) {
    std::printf("PlayModule %s: result %u\n", name.c_str(), result);
    kv9::rtl::halt(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kv9_content_check MAGAZINE_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<Check> checks = {
      {"mod1.mod", "the module player", [] { playModule("mod1.mod"); }},
      {"mod2.mod", "the module player", [] { playModule("mod2.mod"); }},
      {"metall4.pcx", "the stand-alone picture viewer", [] { kv9::reader::ViewPcxPicture("metall4.pcx"); }},
      {"kvwerb2.pcx", "the stand-alone picture viewer", [] { kv9::reader::ViewPcxPicture("kvwerb2.pcx"); }},
  };
  bool ok = true;
  for (const Check& c : checks) ok = run(folder, c) && ok;
  return ok ? 0 : 1;
}
