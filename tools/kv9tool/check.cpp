// kv9tool check [FOLDER]
//
// Runs every data file of a magazine folder through the programs' own loaders
// on a headless PC, as a reader's PC would load it, and names each problem
// with its file (and line): the build runs it after generating the files, so
// a picture the reader would refuse or a module its player rejects never
// ships.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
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
#include "content/articles/article_file.h"
#include "content/music/module.h"
#include "content/pictures/pcx.h"
#include "reader/charts/chart_data.h"
#include "tools/kv9tool/command.h"
#include "tools/kv9tool/host_files.h"
#include "tools/kv9tool/module_effects.h"
#include "tools/kv9tool/progress.h"

namespace {

using kv9::host::HeadlessRun;
using kv9::host::PcOptions;
namespace fs = std::filesystem;

// The problems found so far, one line each: "file: what" or "file:line: what".
std::vector<std::string> Problems;

struct Check {
  std::string file;
  std::string what;
  // The program code that loads the file; it must end with exit code 0.
  std::function<void()> load;
  // Why the host's own reading of the file refuses it, when a loader stopped
  // without saying; empty when it has nothing to add.
  std::function<std::string(const fs::path&)> reason = {};
  // Keys the loader waits for.
  std::string script = "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nquit\n";
};

// What the content tools' PCX decoder makes of a picture the reader refused.
std::string pcxReason(const fs::path& file) {
  try {
    const std::vector<uint8_t> bytes = kv9::tool::readInput(file);
    kv9::pictures::decodePcx(bytes);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

bool run(const std::string& folder, const Check& check) {
  PcOptions options;
  options.dos = kv9::dos::DosSettings{};
  options.dos->rootFolder = folder;
  const size_t before = Problems.size();
  try {
    HeadlessRun headless(check.script, nullptr, kv9::pc::MachineProfile{}, options);
    const kv9::host::RunResult result = headless.runProgram(check.load);
    if (result.exitCode && *result.exitCode == 0) return true;
    if (!result.error.empty()) Problems.push_back(check.file + ": " + result.error);
    // A loader of this tool names the problem itself; the programs' own stop with a message on their screen.
    if (Problems.size() == before) {
      std::string line = check.file + ": " + check.what + " refused it (exit code " +
                         std::to_string(result.exitCode.value_or(-1)) + ")";
      const std::string why = check.reason ? check.reason(fs::path(folder) / check.file) : std::string();
      if (!why.empty()) line += ": " + why;
      Problems.push_back(line);
    }
  } catch (const std::exception& e) {
    Problems.push_back(check.file + ": " + e.what());
  }
  return false;
}

// Fails the check with a line naming what the loader made of the file.
void refuse(const std::string& what) {
  Problems.push_back(what);
  kv9::rtl::halt(1);
}

void playModule(const std::string& name) {
  using namespace kv9::reader::music;
  InitMusic();
  const uint8_t result = PlayModule(kv9::rtl::String(name), DetectBlaster(), 8000);
  StopMusic();
  switch (result) {
    case kModulePlaying:
      return;
    case kModuleFileError:
      refuse(name + ": the module player cannot read the file");
      break;
    case kModuleMemoryError:
      refuse(name + ": the module does not fit into the reader's heap");
      break;
    default:
      refuse(name + ": the module player found no output device (result " + std::to_string(result) + ")");
  }
}

// Effects the player leaves out are noted, not counted as problems: the song
// plays, only without them.
void noteIgnoredEffects(const fs::path& file) {
  try {
    const std::vector<uint8_t> bytes = kv9::tool::readInput(file);
    const std::string ignored = kv9::tool::ignoredEffects(kv9::tool::effectsUsed(kv9::music::decodeModule(bytes)));
    if (!ignored.empty())
      std::printf("%s: note: the reader's player ignores effects %s\n", file.filename().c_str(), ignored.c_str());
  } catch (const std::exception&) {
    // The player's own check has named the file already.
  }
}

// The charts form's data as the reader loads it: at least one category, and
// all of it in the reader's memory.
void loadChartData() {
  using namespace kv9::reader::charts;
  LoadChartData();
  const int categories = CategoryCount;
  const bool cut = ChartDataCut;
  FreeChartData();
  if (categories == 0) refuse("chdta.dat: no category (the first line must be a header, not blank or indented)");
  if (cut) refuse("chdta.dat: more than the reader's memory holds; the form shows only the first " +
                  std::to_string(categories) + " categories");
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
    refuse("artikel.dat: the menu's key " + std::string(key) +
           (count < 2 ? " has no article" : " starts with a blank line"));
  }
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

// Whether DOS finds the file in the folder: it matches names without regard to case.
bool presentInFolder(const fs::path& folder, std::string_view name) {
  const auto lower = [](std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error))
    if (lower(e.path().filename().string()) == lower(name)) return true;
  return false;
}

// The files a check loads ("sprites.dat and samples.dat" names two) that are
// not in the folder; each is named once, the check is left out.
bool filesMissing(const fs::path& folder, const Check& check, std::set<std::string>& named) {
  bool missing = false;
  std::string_view files = check.file;
  for (;;) {
    const size_t and_ = files.find(" and ");
    const std::string_view name = files.substr(0, and_);
    if (!presentInFolder(folder, name)) {
      missing = true;
      if (named.insert(std::string(name)).second) Problems.push_back(std::string(name) + ": missing");
    }
    if (and_ == std::string_view::npos) break;
    files.remove_prefix(and_ + 5);
  }
  return missing;
}

// The menu's article keys, in menu order.
std::vector<std::string> menuArticleKeys() {
  using namespace kv9::reader::shell;
  std::vector<std::string> keys;
  for (int page = 0; page < 2; ++page)
    for (int column = 0; column < 2; ++column)
      for (const EntryHotSpot& e : EntryHotSpots(page, column))
        if (e.action == EntryAction::Article) keys.emplace_back(e.what);
  return keys;
}

// artikel.dat as text: every article of the menu ends in its "*Ende*" line
// before the next key, no line is longer than the viewer keeps (tabs count as
// 8 spaces), every line ends in CR LF.
void scanArticleFile(const fs::path& file, const std::vector<std::string>& keys) {
  const std::string text = kv9::tool::readInputText(file);
  const std::set<std::string> isKey(keys.begin(), keys.end());
  std::string open;  // the key whose article runs, empty outside one
  int openLine = 0;
  int number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t lf = text.find('\n', at);
    const size_t end = lf == std::string::npos ? text.size() : lf;
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    const std::string place = "artikel.dat:" + std::to_string(number) + ": ";
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    } else if (lf != std::string::npos) {
      Problems.push_back(place + "the line ends in LF without CR");
    }
    if (isKey.count(line)) {
      if (!open.empty())
        Problems.push_back(place + "key " + line + " begins before the article " + open + " (line " +
                           std::to_string(openLine) + ") has its " + std::string(kv9::content::kArticleEnd) + " line");
      open = line;
      openLine = number;
      continue;
    }
    if (line == kv9::content::kArticleEnd) {
      open.clear();
      continue;
    }
    const size_t shown = kv9::content::expandTabs(line).size();
    if (!open.empty() && shown > kv9::content::kMaxArticleLineLength)
      Problems.push_back(place + "the line is " + std::to_string(shown) + " characters long (tabs as 8 spaces); the viewer shows " +
                         std::to_string(kv9::content::kMaxArticleLineLength));
  }
  if (!open.empty())
    Problems.push_back("artikel.dat:" + std::to_string(openLine) + ": the article " + open + " has no " +
                       std::string(kv9::content::kArticleEnd) + " line");
}

int runCheck(const kv9::tool::Args& args) {
  using kv9::tool::UsageError;
  if (args.size() > 1) throw UsageError("one folder at most");
  const std::string folder = args.empty() ? "." : args[0];
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw kv9::tool::InputError(folder + ": no such folder");
  Problems.clear();
  std::vector<Check> checks = {
      {"mod1.mod", "the module player", [] { playModule("mod1.mod"); }},
      {"mod2.mod", "the module player", [] { playModule("mod2.mod"); }},
      {"metall4.pcx", "the stand-alone picture viewer", [] { kv9::reader::ViewPcxPicture("metall4.pcx"); }, pcxReason},
      {"kvwerb2.pcx", "the stand-alone picture viewer", [] { kv9::reader::ViewPcxPicture("kvwerb2.pcx"); }, pcxReason},
      {"KV9Menu.PCX", "the menu's picture loader", [] { kv9::reader::pcx_screen::ShowPcxScreen("KV9Menu"); }, pcxReason},
      {"art.pcx", "the menu's picture loader", [] { kv9::reader::pcx_screen::ShowPcxScreen("art.pcx"); }, pcxReason},
      {"kv9impr.pcx", "the menu's picture loader", [] { kv9::reader::pcx_screen::ShowPcxScreen("kv9impr.pcx"); }, pcxReason},
      {"chdta.dat", "the charts form", [] { loadChartData(); }},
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
  const std::vector<std::string> keys = menuArticleKeys();
  for (const std::string& key : keys)
    checks.push_back({"artikel.dat", "the article viewer (key " + key + ")", [key] { loadArticle(key); }});

  kv9::tool::Progress progress("checking", static_cast<int>(checks.size()) + 1);
  int done = 0;
  std::set<std::string> missing;
  size_t loads = 0;
  for (const Check& c : checks) {
    progress.show(++done, c.file);
    if (filesMissing(folder, c, missing)) continue;
    run(folder, c);
    ++loads;
  }
  progress.show(++done, "artikel.dat");
  if (fs::exists(fs::path(folder) / "artikel.dat")) scanArticleFile(fs::path(folder) / "artikel.dat", keys);
  for (const char* module : {"mod1.mod", "mod2.mod"})
    if (fs::exists(fs::path(folder) / module)) noteIgnoredEffects(fs::path(folder) / module);

  for (const std::string& line : Problems) std::printf("%s\n", line.c_str());
  std::printf("%zu loads of %s checked: %zu %s\n", loads, folder.c_str(), Problems.size(),
              Problems.size() == 1 ? "problem" : "problems");
  return Problems.empty() ? kv9::tool::kFine : kv9::tool::kProblems;
}

}  // namespace

namespace kv9::tool {

const Command kCheckCommand{
    "check", "every data file of a magazine folder through the programs' own loaders",
    "usage: kv9tool check [FOLDER]\n\n"
    "Loads every data file of the magazine folder (default: the current folder) as the\n"
    "programs load it on a headless PC: the reader's pictures, artikel.dat (every key the\n"
    "menu needs, the *Ende* lines, line lengths), chdta.dat, both modules (that they fit\n"
    "into the reader's heap; effects the player ignores are noted), the title screen and\n"
    "the intro's pictures, fonts, block file, sprites and samples. One line per problem\n"
    "with the file and the place, then a summary; exit code 1 when anything is wrong.\n",
    runCheck};

}  // namespace kv9::tool
