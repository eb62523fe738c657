// kv9tool show FILE OUT.png [--adapter vga|ega|hercules]
//
// A picture of the magazine as its program shows it: the program's own
// loader draws it on a headless PC and the machine's screenshot is the PNG.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "intro/pictures/pictures.h"
#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/sound/sample_playback.h"
#include "intro/text/bitmap_font.h"
#include "intro/text/text8x8.h"
#include "intro/video/block_slots.h"
#include "intro/video/modes.h"
#include "intro/video/planar_sprite.h"
#include "platform/host/headless/headless_run.h"
#include "platform/machine/profile.h"
#include "platform/pc.h"
#include "reader/pictures/pcx_screen.h"
#include "reader/pictures/pcx_viewer.h"
#include "starter/title_screen.h"
#include "tools/kv9tool/command.h"
#include "tools/kv9tool/dos_file.h"
#include "tools/kv9tool/host_files.h"

namespace kv9::tool {
namespace {

namespace fs = std::filesystem;

// The pictures the reader's menu draws into its own screen; every other PCX
// goes through the stand-alone viewer.
bool isMenuPicture(std::string name) {
  // The name is a copy, so lowering it leaves the caller's alone. The unsigned char parameter
  // matters because tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name == "kv9menu.pcx" || name == "art.pcx" || name == "kv9impr.pcx";
}

// BIOS keyboard service 0 returns only when a key is there. That holds the finished picture on the
// screen until runShow's script has taken its shot and pressed Space.
void waitForKey() {
  pc::Registers r;
  r.ax = 0x0000;
  pc::intr(0x16, r);
}

// All 128 glyphs, 16 a row, in white on black.
void fontSheet(const std::string& name) {
  using namespace intro;
  video::SetVideoMode(0x13);
  text::LoadFont(name);
  // The last glyph, 127, is in column 15 of row 7 and lands at x 302, y 170, still inside the 320
  // x 200 screen.
  for (int ch = 0; ch < text::kFontGlyphs; ++ch)
    text::DrawGlyph(static_cast<uint8_t>(ch), static_cast<int16_t>(2 + (ch % 16) * 20),
                    static_cast<int16_t>(2 + (ch / 16) * 24), 15, text::FontLastColumn);
  waitForKey();
}

// The intro's built-in 8x8 character set: all 256 glyphs, 16 a row.
void builtinFontSheet() {
  using namespace intro;
  video::EnterModeX();
  video::DrawPage = 0;
  text::TextColour8x8 = 15;
  for (int ch = 0; ch < 256; ++ch) {
    // The text is passed with a length of 1, so glyph 0 is drawn like the others instead of ending
    // a string.
    const char glyph = static_cast<char>(ch);
    text::DrawText8x8X(static_cast<uint16_t>(16 + (ch % 16) * 18), static_cast<uint16_t>(4 + (ch / 16) * 12),
                       std::string_view(&glyph, 1));
  }
  // The glyphs went to page 0 through DrawPage, so this is the page to show before the wait.
  video::ShowPage(0);
  waitForKey();
}

// The ship, the shot and the four explosion sprites side by side.
void spriteSheet() {
  using namespace intro;
  video::EnterModeX();
  scenes::LoadSpritesAndSamples();
  video::DrawSprite(0, 8, 8, scenes::ShipSprite);
  video::DrawSprite(0, 160, 8, scenes::ShotSprite);
  // The explosions start at x 8, 84, 160 and 236, below the ship and the shot.
  for (int i = 0; i < scenes::kExplosionSprites; ++i)
    video::DrawSprite(0, static_cast<int16_t>(8 + 76 * i), 100, scenes::ExplosionSprites[static_cast<size_t>(i)]);
  video::ShowPage(0);
  if (sound::BlasterFound) sound::ShutdownBlaster();
  waitForKey();
}

constexpr const char* kCockpitPicture = "kv9demo.001";
// Names the intro's built-in character set instead of a file.
const fs::path kBuiltinFont = "builtin:8x8";

enum class Kind { BuiltinFont, Pcx, MenuPcx, Ilbm, Gif, Block, Font, Sprites, TitleScreen };

// Picks the drawing path from the file's name and first bytes. The file is read before any test,
// so an unreadable one fails here even when its name alone would decide.
Kind kindOf(const fs::path& file) {
  std::string name = file.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::vector<uint8_t> bytes = readInput(file);
  // The size test comes first so that a file shorter than the mark is a plain mismatch and
  // std::equal never reads past its end.
  const auto startsWith = [&](std::string_view s) {
    return bytes.size() >= s.size() && std::equal(s.begin(), s.end(), bytes.begin());
  };
  // The order of the tests matters. These three names win over the content, and the content marks
  // win over .pcx and .bra: a .bra file that begins with FORM is drawn as ILBM, not as a block.
  if (name == "sprites.dat") return Kind::Sprites;
  if (name.ends_with(".scr")) return Kind::TitleScreen;
  if (name.ends_with(".fon")) return Kind::Font;
  if (startsWith("FORM")) return Kind::Ilbm;
  if (startsWith("GIF8")) return Kind::Gif;
  // A first byte of 10 marks a PCX whatever the name's ending. The menu names are compared only
  // here, after the file has counted as a PCX.
  if (name.ends_with(".pcx") || (!bytes.empty() && bytes[0] == 10)) return isMenuPicture(name) ? Kind::MenuPcx : Kind::Pcx;
  if (name.ends_with(".bra")) return Kind::Block;
  throw UsageError(file.string() + ": not a picture kind the magazine shows");
}

// Checks the arguments, picks a program for the kind of picture, runs it on the headless PC under
// a fixed key script and keeps the screenshot. Wrong arguments throw before the output file is set
// up; a program that leaves no picture gives kProblems.
int runShow(const Args& args) {
  Args plain = args;
  // The option is taken out of the copy first, so the count below covers just the two paths.
  const std::string adapter = takeOption(plain, "--adapter", "vga");
  if (plain.size() != 2) throw UsageError("expected FILE OUT.png");
  const fs::path file = plain[0];
  const fs::path png = plain[1];
  if (png.extension() != ".png") throw UsageError(png.string() + ": the picture is written as PNG (name ending in .png)");
  // The built-in font's name is no path to a file, so there is no input to protect from being
  // overwritten.
  if (file != kBuiltinFont) {
    const fs::path inputs[] = {file};
    refuseOverwrite(png, inputs);
  }
  pc::MachineProfile profile;
  try {
    // An adapter name the profile parser rejects is the user's mistake, so its exception is passed
    // on as a usage error.
    profile = pc::parseProfile("video=" + adapter);
  } catch (const std::exception& e) {
    throw UsageError(e.what());
  }
  const bool builtin = file == kBuiltinFont;
  const Kind kind = builtin ? Kind::BuiltinFont : kindOf(file);
  // The sprites come with their sounds: the folder is the file's own.
  const std::string own = file.filename().string();
  // The built-in font needs no file: the drive is an empty folder.
  const files::TempFolder empty("kv9tool");
  // DosFile is built from a path, so the built-in font gets an empty file to name;
  // builtinFontSheet never opens it.
  if (builtin) writeOutput(empty.path() / "FONT8X8", std::string_view());
  // The sprite and title screen loaders are called without a file name, so the name on the DOS
  // drive has to be settled here. A title screen called other.scr is therefore asked for as
  // kv9start.scr.
  const std::string dosName = kind == Kind::Sprites ? own : kind == Kind::TitleScreen ? "kv9start.scr" : "";
  const DosFile dos(builtin ? empty.path() / "FONT8X8" : file, dosName);
  const std::string name = dos.name();
  // The cockpit is optional: without kv9demo.001 in the drive's root folder the block is drawn
  // alone.
  const bool cockpitBeside = kind == Kind::Block && fs::exists(fs::path(dos.root()) / kCockpitPicture);
  // The lambdas below capture name and cockpitBeside by reference. That holds because the program
  // runs inside this function, while both are still alive.
  std::function<void()> program;
  switch (kind) {
    case Kind::BuiltinFont: program = [] { builtinFontSheet(); }; break;
    case Kind::Pcx: program = [&] { reader::ViewPcxPicture(rtl::String(name)); }; break;
    case Kind::MenuPcx:
      program = [&] {
        reader::pcx_screen::ShowPcxScreen(rtl::String(name));
        waitForKey();
      };
      break;
    case Kind::Ilbm:
      program = [&] {
        intro::video::SetVideoMode(0x13);
        intro::pictures::LoadIffPicture(rtl::String(name), true, true);
        waitForKey();
      };
      break;
    case Kind::Gif:
      program = [&] {
        intro::video::EnterModeX();
        intro::pictures::LoadGifToPage(rtl::ShortString<15>(name), 0, 0);
        intro::video::ShowPage(0);
        waitForKey();
      };
      break;
    case Kind::Block:
      program = [&] {
        intro::video::SetVideoMode(0x13);
        // The monitor block is drawn over the cockpit picture, in its colours.
        if (cockpitBeside) intro::pictures::LoadIffPicture(rtl::String(kCockpitPicture), false, true);
        // The slots are reset before the block is loaded, and the cockpit comes before both so
        // that it does not cover the block.
        intro::video::ResetBlockSlots();
        intro::pictures::LoadBlockFile(0, 0, 1, rtl::String(name));
        waitForKey();
      };
      break;
    case Kind::Font: program = [&] { fontSheet(name); }; break;
    case Kind::Sprites: program = [] { spriteSheet(); }; break;
    case Kind::TitleScreen:
      program = [] {
        starter::ShowTitleScreen();
        waitForKey();
      };
      break;
  }
  OutputFile out(png);
  // Whether this file exists after the run is the test for success, so nothing may be left under
  // its name beforehand.
  fs::remove(out.temporary());
  host::PcOptions options;
  options.dos = dos::DosSettings{};
  options.dos->rootFolder = dos.root();
  // The shot must come before the first Space, since that key ends the program's wait and with it
  // the picture. The second Space serves a program that waits once more.
  const std::string script = "wait 2\nshot " + out.temporary().string() + "\nkey Space\nwait 1\nkey Space\nwait 1\nquit\n";
  host::HeadlessRun run(script, nullptr, profile, options);
  // The result is used only for the message below: a program that ends with an error after its
  // picture was shot still counts as shown.
  const host::RunResult result = run.runProgram(program);
  std::error_code error;
  // With an error code exists does not throw; a failed lookup returns false and is reported as a
  // missing picture.
  if (!fs::exists(out.temporary(), error)) {
    std::printf("%s: the program stopped before it showed the picture (exit code %d)%s%s\n", file.string().c_str(),
                result.exitCode.value_or(-1), result.error.empty() ? "" : ": ", result.error.c_str());
    return kProblems;
  }
  // Only a run that left a screenshot gets this far; the failure path returns without a commit.
  out.commit();
  return kFine;
}

}  // namespace

const Command kShowCommand{
    "show", "a picture as its program shows it, as PNG",
    "usage: kv9tool show FILE OUT.png [--adapter vga|ega|hercules]\n"
    "       kv9tool show builtin:8x8 OUT.png\n\n"
    "Draws FILE with its program's own loader on a headless PC and writes the screen:\n"
    "PCX through the reader's viewer (the menu's pictures KV9Menu.PCX, art.pcx and\n"
    "kv9impr.pcx through the menu's path), ILBM, GIF and block files through the intro's\n"
    "loaders, .fon fonts and the intro's built-in 8x8 font as a glyph sheet, sprites.dat (with samples.dat beside it) as a\n"
    "sprite sheet, kv9start.scr as the title screen. --adapter shows a PCX on an EGA or a\n"
    "Hercules card. A file the program refuses is exit code 1.\n",
    runShow};

}  // namespace kv9::tool
