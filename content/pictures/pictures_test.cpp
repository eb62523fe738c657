// The generated pictures, read back from the magazine folder as the reader's
// loaders will read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "content/common/output.h"
#include "content/pictures/pcx.h"

namespace kv9::pictures {
namespace {

const std::filesystem::path kMagazine = KV9_MAGAZINE_DIR;

struct Layout {
  const char* file;
  int bitsPerPixel, planes, width, height, bytesPerLine;
};

constexpr std::array<Layout, 5> kLayouts = {{
    {"KV9Menu.PCX", 1, 4, 640, 480, 80},
    {"art.pcx", 8, 1, 320, 200, 320},
    {"kv9impr.pcx", 1, 4, 640, 480, 80},
    {"metall4.pcx", 8, 1, 320, 200, 320},
    {"kvwerb2.pcx", 1, 4, 640, 480, 80},
}};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.file; }

class PictureFile : public testing::TestWithParam<Layout> {};

TEST_P(PictureFile, HeaderMatchesItsLayout) {
  const Layout& l = GetParam();
  const content::Bytes file = content::readFile(kMagazine / l.file);
  const PcxHeader h = readPcxHeader(file);
  EXPECT_EQ(h.manufacturer, 10);
  EXPECT_EQ(h.version, 5);
  EXPECT_EQ(h.encoding, 1);
  EXPECT_EQ(h.bitsPerPixel, l.bitsPerPixel);
  EXPECT_EQ(h.nplanes, l.planes);
  EXPECT_EQ(h.xmin, 0);
  EXPECT_EQ(h.ymin, 0);
  EXPECT_EQ(h.width(), l.width);
  EXPECT_EQ(h.height(), l.height);
  EXPECT_EQ(h.bytesPerLine, l.bytesPerLine);
  EXPECT_EQ(h.paletteInfo, 1);
  EXPECT_EQ(h.reserved, 0);
  // These resolutions would make the menu loader switch video modes.
  EXPECT_FALSE(h.hdpi == 640 && h.vdpi <= 350);
  EXPECT_FALSE(h.hdpi == 320 && h.vdpi == 200);
}

TEST_P(PictureFile, DataDecodesToEveryLineAndThePaletteSuitsTheDac) {
  const Layout& l = GetParam();
  const content::Bytes file = content::readFile(kMagazine / l.file);
  PcxPicture pic = decodePcx(file);  // throws when the data runs out
  if (l.bitsPerPixel == 8) {
    ASSERT_GE(file.size(), 769u);
    EXPECT_EQ(file[file.size() - 769], 0x0C);
    EXPECT_EQ(pic.dataEnd, file.size() - 769);
  } else {
    EXPECT_EQ(pic.dataEnd, file.size());
  }
  const int colours = l.bitsPerPixel == 8 ? 256 : 16;
  for (int i = 0; i < colours; ++i) {
    Rgb c = pic.image.palette()[i];
    EXPECT_EQ((c.r | c.g | c.b) & 3, 0) << "colour " << i;
  }
  // The reader forces colour 5 to black: no picture relies on it.
  EXPECT_EQ(pic.image.palette()[5], (Rgb{0, 0, 0}));
  EXPECT_EQ(std::count(pic.image.pixels().begin(), pic.image.pixels().end(), uint8_t{5}), 0);
  // A real picture, not a flat fill: many colours in use.
  std::array<int, 256> used{};
  for (uint8_t p : pic.image.pixels()) used[p] = 1;
  EXPECT_GE(std::count(used.begin(), used.end(), 1), colours == 16 ? 12 : 120);
}

INSTANTIATE_TEST_SUITE_P(All, PictureFile, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                           std::string name = info.param.file;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// A 16-colour picture as the screen shows it: file line i on row i + shift.
class Screen {
 public:
  Screen(const char* file, int shift) : pic_(decodePcx(content::readFile(kMagazine / file))), shift_(shift) {}
  int at(int x, int y) const { return y < shift_ ? 0 : pic_.image.at(x, y - shift_); }
  Rgb rgb(int colour) const { return pic_.image.palette()[colour]; }
  double brightness(int colour) const {
    Rgb c = rgb(colour);
    return 0.30 * c.r + 0.58 * c.g + 0.11 * c.b;
  }

 private:
  PcxPicture pic_;
  int shift_;
};

struct Button {
  int x1, y1, x2, y2;
};

constexpr std::array<Button, 6> kButtons = {{
    {3, 184, 64, 206}, {69, 184, 306, 206}, {311, 184, 483, 206},
    {488, 184, 582, 206}, {587, 184, 609, 206}, {614, 184, 635, 206},
}};

class MenuPicture : public testing::Test {
 protected:
  // The menu loader puts file line i on row i + 2.
  static const Screen& screen() {
    static const Screen menu("KV9Menu.PCX", 2);
    return menu;
  }
};

TEST_F(MenuPicture, ButtonsOwnTheirBevels) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE("button at x " + std::to_string(b.x1));
    const int light = screen().at(b.x1 - 1, b.y1 - 1);
    EXPECT_NE(light, 0);
    EXPECT_GT(screen().brightness(light), 180);
    for (int x = b.x1 + 1; x <= b.x2 - 2; ++x) {
      EXPECT_EQ(screen().at(x, b.y1 - 1), light) << x;
      EXPECT_EQ(screen().at(x, b.y1), light) << x;
      EXPECT_EQ(screen().at(x, b.y2 + 1), 0) << x;
      EXPECT_EQ(screen().at(x, b.y2 + 2), 0) << x;
    }
    for (int y = b.y1 + 1; y <= b.y2; ++y) {
      EXPECT_EQ(screen().at(b.x1 - 1, y), light) << y;
      EXPECT_EQ(screen().at(b.x1, y), light) << y;
      EXPECT_EQ(screen().at(b.x2, y), 0) << y;
      EXPECT_EQ(screen().at(b.x2 + 1, y), 0) << y;
    }
    EXPECT_EQ(screen().at(b.x2 + 1, b.y2 + 1), 0);
  }
}

TEST_F(MenuPicture, ButtonsCarryAReadableCaption) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE("button at x " + std::to_string(b.x1));
    std::map<int, int> count;
    for (int y = b.y1 + 1; y <= b.y2; ++y)
      for (int x = b.x1 + 1; x < b.x2; ++x) ++count[screen().at(x, y)];
    // The face's colours are all light; the caption is dark against them.
    int ink = 0;
    for (auto [colour, n] : count)
      if (screen().brightness(colour) < 60) ink += n;
    EXPECT_GT(ink, 12);
    EXPECT_LT(ink, (b.x2 - b.x1) * (b.y2 - b.y1) / 2);
    // The caption is centred: ink on both sides of the middle.
    int mid = (b.x1 + b.x2) / 2, left = 0, right = 0;
    for (int y = b.y1 + 1; y <= b.y2; ++y)
      for (int x = b.x1 + 1; x < b.x2; ++x)
        if (screen().brightness(screen().at(x, y)) < 60) (x < mid ? left : right)++;
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
  }
}

TEST_F(MenuPicture, TitleListColoursWorkOnThePaper) {
  // Rows 0 and 1 stay black; the paper is light, entry titles and headings dark.
  EXPECT_EQ(screen().at(100, 0), 0);
  EXPECT_GT(screen().brightness(15), 200);
  EXPECT_LT(screen().brightness(4), 90);
  EXPECT_LT(screen().brightness(1), 110);
  EXPECT_NE(screen().rgb(1), screen().rgb(4));
  EXPECT_NE(screen().rgb(3), screen().rgb(15));
  EXPECT_LT(screen().brightness(0), 20);
  // The highlight bar (15 XOR 4 = 11) stays light behind black text (4 XOR 4 = 0).
  EXPECT_GT(screen().brightness(11), 170);
  EXPECT_NE(screen().rgb(11), screen().rgb(15));
  EXPECT_GT(screen().brightness(7), 100);
  EXPECT_LT(screen().brightness(7), 200);
}

TEST_F(MenuPicture, ArtworkFillsTheTopAndAFrameSurroundsTheList) {
  std::array<int, 16> used{};
  for (int y = 2; y < 180; ++y)
    for (int x = 0; x < 640; ++x) used[static_cast<size_t>(screen().at(x, y))] = 1;
  EXPECT_GE(std::count(used.begin(), used.end(), 1), 12);
  // The frame is not paper; the list area is.
  for (int y = 213; y <= 476; y += 37) {
    EXPECT_NE(screen().at(1, y), 15);
    EXPECT_NE(screen().at(638, y), 15);
    EXPECT_EQ(screen().at(320, y), 15);
  }
  for (int x = 0; x < 640; x += 71) EXPECT_NE(screen().at(x, 478), 15);
}

TEST(ImprintPicture, PromptColourBelongsToThePromptAlone) {
  const Screen screen("kv9impr.pcx", 2);
  const int prompt = screen.at(45, 445);
  EXPECT_NE(prompt, 0);
  EXPECT_NE(prompt, 5);
  EXPECT_GT(screen.brightness(prompt), 100);
  int inside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (screen.at(x, y) != prompt) continue;
      const bool inLine = y >= 436 && y <= 456 && x >= 40 && x <= 160;
      EXPECT_TRUE(inLine) << "prompt colour at " << x << "," << y;
      if (!inLine) return;
      ++inside;
    }
  EXPECT_GT(inside, 100);  // the whole line, not a single pixel
  const int flash = screen.at(65, 139);
  EXPECT_NE(flash, 0);
  EXPECT_NE(flash, prompt);
  EXPECT_GT(screen.brightness(flash), 150);
}

}  // namespace
}  // namespace kv9::pictures
