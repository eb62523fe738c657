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
#include "platform/rtl/runtime.h"
#include "reader/music/music.h"
#include "reader/pictures/pcx_screen.h"
#include "reader/pictures/pcx_viewer.h"
#include "reader/shell/hot_spots.h"
#include "reader/viewer/viewer_state.h"
#include "reader/viewer/viewer_steps.h"
#include "starter/title_screen.h"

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

// The article of a menu entry, loaded as the viewer loads it: it must hold
// text, and its first line must not be blank.
void loadArticle(std::string_view key) {
  using namespace kv9::reader::viewer;
  ArticleKey = key;
  FirstLine = nullptr;
  LineCount = 0;
  HeapMark = kv9::rtl::markHeap();
  LoadArticle();
  const bool blankFirst = FirstLine == nullptr || FirstLine->text.length() == 0 ||
                          FirstLine->text.view().find_first_not_of(' ') == std::string_view::npos;
  const int32_t count = LineCount;
  kv9::rtl::releaseHeap(HeapMark);
  if (count < 2 || blankFirst) {
    std::printf("artikel.dat: the menu's key %.*s %s\n", static_cast<int>(key.size()), key.data(),
                count < 2 ? "has no article" : "starts with a blank line");
    kv9::rtl::halt(1);
  }
}

void menuArticleChecks(std::vector<Check>& checks) {
  using namespace kv9::reader::shell;
  for (int page = 0; page < 2; ++page) {
    for (int column = 0; column < 2; ++column) {
      for (const EntryHotSpot& e : EntryHotSpots(page, column)) {
        if (e.action != EntryAction::Article) continue;
        const std::string key(e.what);
        checks.push_back({"artikel.dat", "the article viewer (key " + key + ")", [key] { loadArticle(key); }});
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kv9_content_check MAGAZINE_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<Check> checks = {
      {"mod1.mod", "the module player", [] { playModule("mod1.mod"); }},
      {"mod2.mod", "the module player", [] { playModule("mod2.mod"); }},
      {"metall4.pcx", "the stand-alone picture viewer", [] { kv9::reader::ViewPcxPicture("metall4.pcx"); }},
      {"kvwerb2.pcx", "the stand-alone picture viewer", [] { kv9::reader::ViewPcxPicture("kvwerb2.pcx"); }},
      {"KV9Menu.PCX", "the menu's picture loader", [] { kv9::reader::pcx_screen::ShowPcxScreen("KV9Menu"); }},
      {"art.pcx", "the menu's picture loader", [] { kv9::reader::pcx_screen::ShowPcxScreen("art.pcx"); }},
      {"kv9impr.pcx", "the menu's picture loader", [] { kv9::reader::pcx_screen::ShowPcxScreen("kv9impr.pcx"); }},
      {"kv9start.scr", "the starter's title screen", [] { kv9::starter::ShowTitleScreen(); }},
  };
  menuArticleChecks(checks);
  bool ok = true;
  for (const Check& c : checks) ok = run(folder, c) && ok;
  return ok ? 0 : 1;
}
