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

#include "intro/pictures/pictures.h"
#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/sound/sample_playback.h"
#include "intro/text/bitmap_font.h"
#include "intro/video/block_slots.h"
#include "intro/video/dac.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"
#include "intro/video/vga_ports.h"
#include "intro/video/video_memory.h"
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

// Fails the check with a line naming what the loader made of the file.
void refuse(const std::string& what) {
  std::printf("%s\n", what.c_str());
  kv9::rtl::halt(1);
}

bool paletteLit() {
  for (int i = 0; i < 256; ++i) {
    const auto c = kv9::intro::video::ReadDac(static_cast<uint8_t>(i));
    if (c.red || c.green || c.blue) return true;
  }
  return false;
}

// An intro picture as its scene loads it in mode 13h: a file without all the
// chunks the loader looks for shows nothing and leaves the palette black.
void loadIntroPicture(const char* name) {
  using namespace kv9::intro;
  video::SetVideoMode(0x13);
  pictures::LoadIffPicture(kv9::rtl::String(name), true, true);
  int shown = 0;
  for (uint16_t y = 1; y < 200; ++y)
    for (uint16_t x = 0; x < 320; x += 4) shown += video::GetPixel13(x, y) != 0 ? 1 : 0;
  if (!paletteLit() || shown == 0) refuse(std::string(name) + ": the intro's ILBM loader shows nothing");
}

// The closing picture into page 0 of the unchained mode, as scene 5 loads it.
void loadIntroGif() {
  using namespace kv9::intro;
  video::EnterModeX();
  pictures::LoadGifToPage("kv9demo.end", 0, 0);
  std::vector<uint8_t> plane(16000);
  int shown = 0;
  for (uint8_t p = 0; p < 4; ++p) {
    video::WriteIndexed(video::kGraphics, video::kGcReadMap, p);
    video::CopyFromVideo(0, plane);
    for (uint8_t b : plane) shown += b != 0 ? 1 : 0;
  }
  if (!paletteLit() || shown == 0) refuse("kv9demo.end: the intro's GIF loader shows nothing");
}

// The monitor picture into slot 2 at its place in the cockpit: 81 × 71.
void loadIntroBlock() {
  using namespace kv9::intro;
  video::SetVideoMode(0x13);
  video::ResetBlockSlots();
  pictures::LoadBlockFile(230, 100, 2, kv9::rtl::String("kv9demo.bra"));
  const video::PictureBlock& block = video::BlockSlot(2);
  if (block.width != 81 || block.height != 71) {
    refuse("kv9demo.bra: a block of " + std::to_string(block.width) + " x " + std::to_string(block.height) +
           ", the cockpit's monitor holds 81 x 71");
  }
}

// A .fon file as the intro loads it: its size from glyph 0 and a drawn "A".
void loadIntroFont(const char* name, int lastColumn, int lastRow) {
  using namespace kv9::intro::text;
  LoadFont(name);
  bool inked = false;
  for (uint16_t mask : FontMasks['A']) inked = inked || mask != 0;
  if (FontLastColumn != lastColumn || FontLastRow != lastRow || !inked) {
    refuse(std::string(name) + ": glyph 0 gives " + std::to_string(FontLastColumn) + " x " +
           std::to_string(FontLastRow) + (inked ? "" : " and the font has no A"));
  }
}

// The shooter's sprites and sounds as its scene loads them (a short file is
// the run-time error): every sprite drawn, the explosion long enough that
// the part the scene plays is left after its last 9000 bytes.
void loadShooterFiles() {
  using namespace kv9::intro;
  video::EnterModeX();
  scenes::LoadSpritesAndSamples();
  bool drawn = scenes::ShipSprite.width > 0 && scenes::ShotSprite.width > 0;
  for (const video::PlanarSprite& s : scenes::ExplosionSprites) drawn = drawn && s.width > 0 && s.height > 0;
  const uint16_t explosion = scenes::Samples[1].length;
  const bool sounds = scenes::Samples[0].length > 0 && explosion > 9000 && scenes::Samples[2].length > 0;
  if (sound::BlasterFound) sound::ShutdownBlaster();
  scenes::ReleaseSpritesAndSamples();
  if (!drawn) refuse("sprites.dat: a sprite of the shooter is empty");
  if (!sounds) refuse("samples.dat: a sound is empty or the explosion is 9000 bytes or shorter");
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
      {"kv9demo.000", "the intro's ILBM loader", [] { loadIntroPicture("kv9demo.000"); }},
      {"kv9demo.001", "the intro's ILBM loader", [] { loadIntroPicture("kv9demo.001"); }},
      {"kv9demo.rvx", "the intro's ILBM loader", [] { loadIntroPicture("kv9demo.rvx"); }},
      {"kv9demo.end", "the intro's GIF loader", [] { loadIntroGif(); }},
      {"kv9demo.bra", "the intro's block file loader", [] { loadIntroBlock(); }},
      {"5x6.fon", "the intro's font loader", [] { loadIntroFont("5x6.fon", 4, 5); }},
      {"8x10.fon", "the intro's font loader", [] { loadIntroFont("8x10.fon", 7, 9); }},
      {"sprites.dat and samples.dat", "the shooter's loader", [] { loadShooterFiles(); }},
  };
  menuArticleChecks(checks);
  bool ok = true;
  for (const Check& c : checks) ok = run(folder, c) && ok;
  return ok ? 0 : 1;
}
