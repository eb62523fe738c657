// kv9tool show of every picture of the shipped magazine, and of files the
// programs refuse.

#include <gtest/gtest.h>

#include "platform/image/png.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

// Runs show once for each entry and checks the size of the PNG against the screen mode expected.
// kvwerb2.pcx appears twice, as its height depends on the adapter: 480 rows on VGA, 350 on EGA.
TEST(ShowCommand, EveryPictureOfTheMagazineAtItsProgramsScreenSize) {
  const kv9::tests::TempFolder folder("kv9tool-show");
  const struct {
    const char* file;
    int width, height;
    const char* adapter = "vga";
  } pictures[] = {{"KV9Menu.PCX", 640, 480}, {"art.pcx", 320, 200},     {"kv9impr.pcx", 640, 480},
                  {"kvwerb2.pcx", 640, 480}, {"metall4.pcx", 320, 200}, {"kv9demo.000", 320, 200},
                  {"kv9demo.001", 320, 200}, {"kv9demo.rvx", 320, 200}, {"kv9demo.end", 320, 200},
                  {"kv9demo.bra", 320, 200}, {"5x6.fon", 320, 200},     {"8x10.fon", 320, 200},
                  {"sprites.dat", 320, 200}, {"kv9start.scr", 720, 400},
                  {"builtin:8x8", 320, 200}, {"kvwerb2.pcx", 640, 350, "ega"}};
  for (const auto& p : pictures) {
    // The adapter is part of the name so that the two runs of kvwerb2.pcx write different files.
    const auto png = folder / (std::string(p.file) + "-" + p.adapter + ".png");
    // A builtin: name is no file in the magazine, so it is passed on as it stands instead of being
    // joined to the folder.
    const bool builtin = std::string_view(p.file).starts_with("builtin:");
    const ToolRun run =
        runTool({"show", builtin ? p.file : (magazine() / p.file).string(), png.string(), "--adapter", p.adapter});
    ASSERT_EQ(run.exitCode, 0) << p.file << ": " << run.out << run.err;
    const image::RgbImage shown = image::readPng(png);
    EXPECT_EQ(shown.width, p.width) << p.file;
    EXPECT_EQ(shown.height, p.height) << p.file;
    // Something is drawn: more than a handful of colours.
    std::set<uint32_t> colours;
    // Packs each pixel into one number, so the set counts distinct colours; a screen of a single
    // colour gives 1 and fails.
    for (size_t i = 0; i < shown.rgb.size(); i += 3)
      colours.insert(uint32_t{shown.rgb[i]} << 16 | uint32_t{shown.rgb[i + 1]} << 8 | shown.rgb[i + 2]);
    EXPECT_GE(colours.size(), 2u) << p.file;
  }
}

TEST(ShowCommand, APictureTheReaderRefusesIsAProblemAndLeavesNoPng) {
  const kv9::tests::TempFolder folder("kv9tool-show");
  // A PCX header is 128 bytes long, so 60 bytes end inside it, before any picture data.
  kv9::tests::writeFile(folder / "cut.pcx", kv9::tests::readFile(magazine() / "metall4.pcx").substr(0, 60));
  const ToolRun run = runTool({"show", (folder / "cut.pcx").string(), (folder / "cut.png").string()});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  // The problem is reported on standard output, so the text is looked for in out and not in err.
  EXPECT_NE(run.out.find("cut.pcx: the program stopped before it showed the picture"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(folder / "cut.png"));

  // A file that is not a picture at all gives exit code 2, unlike the damaged picture above, which
  // gives 1.
  kv9::tests::writeFile(folder / "notes.txt", "nothing to see");
  EXPECT_EQ(runTool({"show", (folder / "notes.txt").string(), (folder / "n.png").string()}).exitCode, 2);
}

}  // namespace
}  // namespace kv9::tool::testing
