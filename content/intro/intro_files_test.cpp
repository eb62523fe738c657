// The intro's data files in the magazine folder, read back as the intro
// reads them, and the generator's output compared across two runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/builtin/font8x8.h"
#include "content/builtin/greeting_texts.h"
#include "content/common/output.h"
#include "content/intro/bitmap_font.h"
#include "content/intro/closing_layout.h"
#include "content/intro/cockpit_layout.h"
#include "content/intro/data_files.h"
#include "content/intro/gif.h"
#include "content/intro/greetings_layout.h"
#include "content/intro/ilbm.h"
#include "platform/formats/block_file_format.h"
#include "platform/formats/fon_format.h"
#include "platform/formats/samples_format.h"
#include "platform/formats/sprites_format.h"
#include "content/intro/intro_pictures.h"
#include "intro/scenes/shooter_layout.h"
#include "content/intro/sound_effects.h"
#include "content/pictures/palette.h"
#include "tests/support/temp_folder.h"

namespace kv9::content::intro {
namespace {

using pictures::Canvas;

std::filesystem::path magazine() { return KV9_MAGAZINE_DIR; }

// An intro picture as the screen shows it after the intro's loader.
Canvas screenOf(const char* file) {
  const Bytes bytes = readFile(magazine() / file);
  EXPECT_LT(bytes.size(), kIlbmSizeLimit) << file;
  EXPECT_EQ(findIlbmTag(bytes, "BODY"), 816u) << file;  // every tag found at its own chunk
  return pictures::toScreenImage(decodeIlbm(bytes), kIntroIlbmLoader);
}

int countColour(const Canvas& c, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += c.at(x, y) == colour ? 1 : 0;
  return n;
}

bool glyphHasInk(const BitmapFont& font, int glyph) {
  for (int r = 0; r <= font.lastRow; ++r)
    for (int c = 0; c <= font.lastColumn; ++c)
      if (font.ink(glyph, c, r)) return true;
  return false;
}

// Masks outside the font's size are never drawn by the text routines, but the
// scroller draws columns up to 9 of every glyph: they must be clean.
bool inkOutside(const BitmapFont& font, int glyph) {
  for (int r = 0; r < BitmapFont::kRows; ++r)
    for (int c = 0; c < BitmapFont::kColumns; ++c)
      if (font.ink(glyph, c, r) && (c > font.lastColumn || r > font.lastRow)) return true;
  return false;
}

TEST(IntroFiles, FontsHoldTheirSizeInGlyph0AndEveryCharacterTheirTextsUse) {
  const struct {
    const char* file;
    int lastColumn, lastRow;
    std::string texts;
  } fonts[] = {
      {"5x6.fon", 4, 5, "Was, keine Vektore?Aaah, scho bessr!"},
      {"8x10.fon", 7, 9,
       std::string(GreetingTexts[0]) + std::string(GreetingTexts[1]) + std::string(GreetingTexts[2]) +
           std::string(GreetingTexts[3]) + std::string(GreetingTexts[4])},
  };
  for (const auto& f : fonts) {
    const Bytes bytes = readFile(magazine() / f.file);
    ASSERT_EQ(bytes.size(), formats::kFonFileSize) << f.file;
    const BitmapFont font = decodeFon(bytes);
    EXPECT_EQ(font.lastColumn, f.lastColumn) << f.file;
    EXPECT_EQ(font.lastRow, f.lastRow) << f.file;
    for (char ch : f.texts) {
      if (ch != ' ') {
        EXPECT_TRUE(glyphHasInk(font, ch)) << f.file << " '" << ch << "'";
      }
    }
    EXPECT_FALSE(glyphHasInk(font, ' ')) << f.file;
    for (int g = 1; g < BitmapFont::kGlyphs; ++g) EXPECT_FALSE(inkOutside(font, g)) << f.file << " glyph " << g;
  }
}

TEST(IntroFiles, StarLayerPictureLetsTheStarsThroughOnColour0) {
  const Canvas screen = screenOf("kv9demo.000");
  EXPECT_EQ(screen.palette()[0], (pictures::Rgb{0, 0, 0}));
  EXPECT_GT(pictures::brightness(screen.palette()[15]), 200);  // the stars' colour
  // Most of the sky is open, and a star restarting at column 319 finds colour 0 on most rows.
  EXPECT_GT(countColour(screen, 0, 0, 1, 319, 199), 320 * 199 / 2);
  EXPECT_GT(countColour(screen, 0, 319, 1, 319, 199), 150);
  EXPECT_LT(countColour(screen, 0, 0, 1, 319, 199), 320 * 199 * 9 / 10);  // and there is a picture
}

TEST(IntroFiles, CockpitPictureHasTheStarWindowLampScopeAndMonitor) {
  using namespace cockpit;
  const Canvas screen = screenOf("kv9demo.001");
  // Stars are drawn on colour 15 only, anywhere they project: colour 15 is the window's alone.
  EXPECT_GT(countColour(screen, kSpace, 0, kWindowTop, 319, kWindowBottom), 320 * 81 / 4);
  EXPECT_EQ(countColour(screen, kSpace, 0, 0, 319, kWindowTop - 1) + countColour(screen, kSpace, 0, kWindowBottom + 1, 319, 199), 0);
  EXPECT_GT(pictures::brightness(screen.palette()[kStar]) - pictures::brightness(screen.palette()[kSpace]), 120);
  // The glow lamp's colour is the lamp's alone.
  const int glow = screen.at(kGlowX, kGlowY);
  for (int forbidden : {0, kSpace, kStar, kBoxLine}) EXPECT_NE(glow, forbidden);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (screen.at(x, y) == glow) {
        EXPECT_LE(std::hypot(x - kGlowX, y - kGlowY), 6.0) << x << "," << y;
      }
  // The box area (and the remarks drawn into the scope) is all 159 and 14, both in good part.
  const int boxArea = (kBoxX2 - kBoxX1 + 1) * (kBoxY2 - kBoxY1 + 1);
  const int star = countColour(screen, kStar, kBoxX1, kBoxY1, kBoxX2, kBoxY2);
  EXPECT_EQ(star + countColour(screen, kBoxLine, kBoxX1, kBoxY1, kBoxX2, kBoxY2), boxArea);
  EXPECT_GT(star, boxArea / 3);
  EXPECT_LT(star, boxArea * 2 / 3);
  EXPECT_EQ(countColour(screen, kStar, 110, 50, 222, 55) + countColour(screen, kBoxLine, 110, 50, 222, 55), 113 * 6);
  // The remark's colour stands out from both colours of the scope.
  auto distance = [&](int a, int b) {
    const pictures::Rgb p = screen.palette()[a], q = screen.palette()[b];
    return std::hypot(p.r - q.r, p.g - q.g, p.b - q.b);
  };
  EXPECT_GT(distance(kRemark, kStar), 150);
  EXPECT_GT(distance(kRemark, kBoxLine), 150);
  EXPECT_GT(distance(kStar, kBoxLine), 150);

  // The block picture fills the monitor exactly and holds no colour the stars draw on or erase.
  const Bytes block = readFile(magazine() / "kv9demo.bra");
  ASSERT_GE(block.size(), formats::kSizeHeaderBytes);
  const formats::SizeHeader header = formats::decodeSizeHeader(std::span(block).first<formats::kSizeHeaderBytes>());
  EXPECT_EQ(header.width, kMonitorX2 - kMonitorX1 + 1);
  EXPECT_EQ(header.height, kMonitorY2 - kMonitorY1 + 1);
  ASSERT_EQ(block.size(), formats::kSizeHeaderBytes + header.pixels());
  const auto pixels = block.begin() + formats::kSizeHeaderBytes;
  EXPECT_EQ(std::count(pixels, block.end(), kSpace), 0);
  EXPECT_EQ(std::count(pixels, block.end(), kStar), 0);
}

TEST(IntroFiles, GreetingsPictureGivesABrightScrollerColourOverABlackBand) {
  using namespace greetings;
  const Canvas screen = screenOf("kv9demo.rvx");
  const int colour = screen.at(kColourX, kColourY);
  EXPECT_NE(colour, 0);
  EXPECT_GT(pictures::brightness(screen.palette()[colour]), 150);
  EXPECT_EQ(countColour(screen, 0, 0, kBandTop, 319, kTextBottom), 320 * (kTextBottom - kBandTop + 1));
  EXPECT_EQ(countColour(screen, colour, 0, kBandTop, 319, kBandBottom), 0);
}

// Scene 5's glyphs, moved as the scene moves them: every pixel a turned
// glyph cell can land on is colour 0 in the picture.
TEST(IntroFiles, ClosingPictureIsColour0WhereverTheGlyphsFly) {
  using namespace closing;
  const Canvas picture = paintClosingPicture();
  EXPECT_EQ(encodeGif(picture), readFile(magazine() / "kv9demo.end"));
  EXPECT_GT(pictures::brightness(picture.palette()[kGlyphColour]), 200);
  auto round = [](double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); };
  struct Particle {
    int x, y, a;
    double r;
  };
  std::vector<Particle> particles;
  for (int i = 1; i <= 105; ++i) particles.push_back({315 + 10 * i, 10, 0, 0.2});
  int frames = 0, misses = 0;
  while (particles[103].x >= -10 && frames < 2000) {
    ++frames;
    for (Particle& p : particles) {
      if (p.x <= 160 || p.r > 0.25) {
        if (p.r < 36) {
          const double t = p.r * std::numbers::pi / 18;
          p.x = 160 - round(105 * std::sin(t));
          p.y = 100 - round(90 * std::cos(t));
          p.a = (36 - round(p.r)) % 36;
          p.r += 0.12;
        } else {
          p.a = 0;
          p.y = 10;
          p.x -= 2;
        }
      } else {
        p.x -= 2;
      }
      const double theta = (36 - p.a) * std::numbers::pi / 18;
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
          const int px = p.x + round(c * std::cos(theta) + r * std::sin(theta));
          const int py = p.y + round(r * std::cos(theta) - c * std::sin(theta));
          if (px >= 0 && px < 320 && py >= 0 && py < 200 && picture.at(px, py) != kErase) ++misses;
        }
    }
  }
  EXPECT_LT(frames, 2000);
  EXPECT_EQ(misses, 0);
  EXPECT_GT(std::count_if(picture.pixels().begin(), picture.pixels().end(), [](uint8_t p) { return p != 0; }), 5000);
}

TEST(IntroFiles, SpritesFileHoldsTheShooterSpritesAndPalette) {
  using namespace ::kv9::intro::scenes;
  constexpr int kLastStarColour = kFirstStarColour + kStarColours - 1;
  const Bytes file = readFile(magazine() / "sprites.dat");
  size_t at = 0;
  std::vector<Canvas> sprites;
  for (size_t i = 0; i < formats::kSpriteRecords; ++i) {
    ASSERT_LE(at + formats::kSizeHeaderBytes, file.size());
    const auto [w, h] = formats::decodeSizeHeader(std::span(file).subspan(at).first<formats::kSizeHeaderBytes>());
    at += formats::kSizeHeaderBytes;
    ASSERT_LE(at + size_t{w} * h, file.size());
    sprites.push_back(spriteFromPlanar(w, h, std::span(file).subspan(at, size_t{w} * h)));
    at += size_t{w} * h;
  }
  ASSERT_EQ(file.size(), at + formats::kSpritesPaletteBytes);
  const std::span<const uint8_t> palette = std::span(file).subspan(at);
  for (uint8_t v : palette) EXPECT_LE(v, formats::kSpritesDacMax);
  auto dac = [&](int i) { return pictures::Rgb{palette[3u * i], palette[3u * i + 1], palette[3u * i + 2]}; };
  auto bright = [&](int i) { return pictures::brightness(dac(i)); };
  EXPECT_EQ(dac(0), (pictures::Rgb{0, 0, 0}));
  for (int i = kFirstStarColour; i <= kLastStarColour; ++i) EXPECT_GT(bright(i), 4) << i;
  EXPECT_GT(bright(kLastStarColour), bright(kFirstStarColour));
  EXPECT_GT(bright(kTextColour), bright(kShadowColour) + 15);

  // The ship: its guns' barrels in the shot columns, reaching its top, and off the screen above y -82.
  const Canvas& ship = sprites[0];
  const Canvas& shot = sprites[1];
  EXPECT_LE(ship.height(), -kFadeStartY);
  EXPECT_GT(ship.width(), kGun2Offset + shot.width());
  EXPECT_GT(ship.width(), kAimOffset);
  for (int gun : {kGun1Offset, kGun2Offset}) {
    int top = ship.height();
    for (int y = ship.height() - 1; y >= 0; --y)
      if (ship.at(gun + shot.width() / 2, y) != 0) top = y;
    EXPECT_LT(top, 10) << "gun at x + " << gun;
  }
  // Explosion sprites grow from the hit flash (1) to the fireball (4).
  for (int i = 3; i < 6; ++i) EXPECT_GT(sprites[i].width() * sprites[i].height(), sprites[i - 1].width() * sprites[i - 1].height());
  for (const Canvas& s : sprites)
    EXPECT_GT(std::count_if(s.pixels().begin(), s.pixels().end(), [](uint8_t p) { return p != 0; }), 0);
}

double rms(std::span<const int8_t> pcm) {
  double sum = 0;
  for (int8_t s : pcm) sum += double(s) * s;
  return pcm.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.size()));
}

TEST(IntroFiles, SamplesFileHoldsTheThreeSoundsSigned) {
  const Bytes file = readFile(magazine() / "samples.dat");
  std::vector<std::vector<int8_t>> sounds;
  size_t at = 0;
  while (at + formats::kSampleLengthBytes <= file.size() && sounds.size() < formats::kSampleRecords) {
    const size_t n = formats::decodeSampleLength(std::span(file).subspan(at).first<formats::kSampleLengthBytes>());
    at += formats::kSampleLengthBytes;
    ASSERT_LE(at + n, file.size());
    sounds.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  ASSERT_EQ(sounds.size(), formats::kSampleRecords);
  EXPECT_EQ(at, file.size());
  // Centred on 0 as signed data (an unsigned file would average about 128 -> -128 here).
  for (const auto& s : sounds) {
    double mean = 0;
    for (int8_t v : s) mean += v;
    EXPECT_LT(std::abs(mean / static_cast<double>(s.size())), 8.0);
    EXPECT_GT(rms(s), 10.0);
  }
  const auto& shot = sounds[0];
  const auto& explosion = sounds[1];
  const auto& closing = sounds[2];
  EXPECT_LT(shot.size(), 0.5 * kShotRate);  // a short zap
  ASSERT_GT(explosion.size(), kExplosionUnplayed + kExplosionRate / 2);
  // The part the scene leaves out is the quiet end of the rumble.
  const std::span<const int8_t> all(explosion);
  EXPECT_LT(rms(all.last(kExplosionUnplayed)), rms(all.first(kExplosionUnplayed)) / 4);
  // The closing sound fades out instead of stopping with a click.
  EXPECT_LT(rms(std::span<const int8_t>(closing).last(closing.size() / 10)), rms(closing) / 4);
}

// Debian's netpbm reads the pictures as the intro's loader does: our
// writer and our reader could share a misreading, netpbm does not.
TEST(IntroFiles, IlbmPicturesDecodeInNetpbmToTheSamePixels) {
  const char* tool = "/usr/bin/ilbmtoppm";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "netpbm not installed";
  const tests::TempFolder folder("intro-netpbm");
  const std::filesystem::path out = folder / "picture.ppm";
  for (const char* file : {"kv9demo.000", "kv9demo.001", "kv9demo.rvx"}) {
    const std::string command =
        std::string(tool) + " " + (magazine() / file).string() + " > " + out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Bytes ppm = readFile(out);
    const std::string header = "P6\n320 200\n255\n";
    ASSERT_GT(ppm.size(), header.size());
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + static_cast<std::ptrdiff_t>(header.size())), header) << file;
    const std::vector<uint8_t> rgb(ppm.begin() + static_cast<std::ptrdiff_t>(header.size()), ppm.end());
    EXPECT_EQ(rgb, decodeIlbm(readFile(magazine() / file)).toRgb()) << file;
  }
}

TEST(IntroFiles, TwoRunsOfTheGeneratorWriteTheSameBytes) {
  const tests::TempFolder out("intro-again");
  const std::string command = std::string(KV9_MAKE_INTRO) + " " + out.string() + " " + (out / "previews").string() +
                              " " + KV9_INTRO_SOURCE;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  size_t compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(readFile(entry.path()), readFile(magazine() / entry.path().filename())) << entry.path().filename();
    ++compared;
  }
  EXPECT_GE(compared, 9u);
}

}  // namespace
}  // namespace kv9::content::intro
