/*
 * Draws through the library's public calls on an emulated VGA and checks the outcome, mostly with
 * getPixel() and in places with the bytes of the planes or the CRTC and graphics registers. The
 * fixture gives each test a fresh machine with 640×480 already started, so the order of the tests
 * does not matter. Within a test the order does matter: bars laid down first are the background
 * that later checks expect around a shape. Where scrambleRegisters() is called, drawing has to
 * come out right whatever register values a program left behind.
 */
#include <climits>
#include <vector>

#include "platform/graph/tests/graph_fixture.h"

namespace kv9::graph {
namespace {

using testing::GraphFixture;

constexpr FillPattern kBackSlash{0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B};

class GraphDrawTest : public GraphFixture {
 protected:
  // Every pixel of the rectangle as `expected` says, every pixel of a
  // one-pixel ring around it still `around`.
  template <class Expected>
  void expectRect(int x1, int y1, int x2, int y2, Expected expected, int around) {
    // The ring has to lie on the screen unless `around` is 0, because getPixel() gives 0 for
    // pixels outside. A failed ASSERT leaves only this helper, and the calling test goes on.
    for (int y = y1 - 1; y <= y2 + 1; ++y)
      for (int x = x1 - 1; x <= x2 + 1; ++x) {
        const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        ASSERT_EQ(getPixel(x, y), inside ? expected(x, y) : around) << x << "," << y;
      }
  }
  // Page 0 only: 80 bytes × 480 lines = 38400 bytes from each of the four planes.
  std::vector<uint8_t> screen() {
    std::vector<uint8_t> all;
    for (const auto& plane : pc.vga().planes) all.insert(all.end(), plane.begin(), plane.begin() + 38400);
    return all;
  }
};

TEST_F(GraphDrawTest, TheColourReadsBack) {
  setColor(4);
  EXPECT_EQ(getColor(), 4);
  setColor(20);
  EXPECT_EQ(getColor(), 4) << "16 colours: taken modulo 16";
}

TEST_F(GraphDrawTest, BarsAreFilledEdgesIncludedAndClipped) {
  scrambleRegisters();
  setFillStyle(kSolidFill, 15);
  bar(3, 213, 636, 476);
  expectRect(3, 213, 636, 476, [](int, int) { return 15; }, 0);
  setFillStyle(kEmptyFill, 7);
  bar(41, 239, 32, 232);  // corners in either order
  // The ring is 15 here because this bar lies wholly inside the white one.
  expectRect(32, 232, 41, 239, [](int, int) { return 0; }, 15);
  setFillStyle(kSolidFill, 2);
  bar(600, 470, 5000, 9000);
  // Lies entirely off the screen, so clipping must drop it and not pull it onto the edge: pixel
  // (0, 0) stays 0.
  bar(INT_MIN, INT_MIN, -1, -1);
  EXPECT_EQ(getPixel(639, 479), 2);
  EXPECT_EQ(getPixel(0, 0), 0);
  expectRegistersAsProgramsExpect();
}

TEST_F(GraphDrawTest, TheBackSlashPatternIsTiledOnTheScreen) {
  setFillStyle(kSolidFill, 15);
  bar(0, 200, 639, 479);
  setFillStyle(kLtBkSlashFill, 3);
  EXPECT_EQ(getFillSettings().pattern, kLtBkSlashFill);
  // Two bullets, at places whose x and y are not multiples of 8.
  const auto tiled = [](int x, int y) { return (kBackSlash[y & 7] & (0x80 >> (x & 7))) ? 3 : 0; };
  for (auto [x, y] : std::vector<std::pair<int, int>>{{30, 230}, {323, 301}}) {
    bar(x, y, x + 9, y + 7);
    expectRect(x, y, x + 9, y + 7, tiled, 15);
  }
  // The plane bytes of a byte-aligned block: colour 3 is planes 0 and 1.
  bar(64, 400, 79, 407);
  // 400, 64 and 72 are multiples of 8, so screen row 400 + n holds pattern byte n unshifted. Plane
  // 2 was set by the white bar; reading 0 there shows that the pattern's clear bits are painted in
  // colour 0 too.
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(pc.planeByte(0, 72, 400 + row), kBackSlash[row]) << row;
    EXPECT_EQ(pc.planeByte(1, 64, 400 + row), kBackSlash[row]) << row;
    EXPECT_EQ(pc.planeByte(2, 72, 400 + row), 0) << row;
  }
  expectRegistersAsProgramsExpect();
}

TEST_F(GraphDrawTest, UserPatternsFillLikeTheStandardOnes) {
  const FillPattern checker{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  setFillPattern(checker, 9);
  EXPECT_EQ(getFillSettings().pattern, kUserFill);
  EXPECT_EQ(getFillPattern(), checker);
  bar(5, 5, 20, 8);
  expectRect(5, 5, 20, 8, [&](int x, int y) { return (checker[y & 7] & (0x80 >> (x & 7))) ? 9 : 0; }, 0);
  setFillStyle(99, 1);
  EXPECT_EQ(graphResult(), kError);
  EXPECT_EQ(getFillSettings().pattern, kUserFill) << "an unknown style changes nothing";
}

TEST_F(GraphDrawTest, LinesAndPixelsReadBack) {
  setColor(12);
  line(10, 10, 20, 15);
  EXPECT_EQ(getPixel(10, 10), 12);
  EXPECT_EQ(getPixel(20, 15), 12);
  // Ten across and five down: two steps right are exactly one down, so no rounding decides this
  // pixel.
  EXPECT_EQ(getPixel(12, 11), 12) << "a pixel along the way";
  EXPECT_EQ(getPixel(10, 15), 0);
  line(5, 100, 5, 90);
  for (int y = 90; y <= 100; ++y) EXPECT_EQ(getPixel(5, y), 12);
  for (int colour = 0; colour < 16; ++colour) {
    putPixel(100 + colour, 50, colour);
    EXPECT_EQ(getPixel(100 + colour, 50), colour);
  }
  EXPECT_EQ(getPixel(-1, 5), 0);
  EXPECT_EQ(getPixel(640, 5), 0);
  line(INT_MIN, 0, INT_MAX, 479);  // far outside: clipped, not a crash
  expectRegistersAsProgramsExpect();
}

TEST_F(GraphDrawTest, ExclusiveOrLinesDrawnTwiceLeaveTheScreenAsItWas) {
  setFillStyle(kSolidFill, 15);
  bar(3, 213, 636, 476);
  setFillStyle(kLtBkSlashFill, 3);
  bar(30, 230, 39, 237);
  setColor(4);
  outTextXY(45, 230, "Vorwort");
  const std::vector<uint8_t> before = screen();

  setWriteMode(kXorPut);
  // Crossing lines flip a shared pixel more than once, but running the whole set twice flips each
  // pixel an even number of times.
  const auto highlight = [] {
    for (int y = 228; y <= 238; ++y) line(43, y, 315, y);
    line(0, 0, 639, 479);
    line(300, 479, 310, 0);
  };
  highlight();
  EXPECT_EQ(getPixel(100, 235), 15 ^ 4) << "the title area turns colour 11";
  EXPECT_EQ(getPixel(320, 235), 15) << "right of the bar";
  // Without this, a highlight that drew nothing would pass the comparison after the second run.
  EXPECT_NE(screen(), before);
  scrambleRegisters();
  highlight();
  EXPECT_EQ(screen(), before);
  setWriteMode(kCopyPut);
  expectRegistersAsProgramsExpect();
}

TEST_F(GraphDrawTest, PagesStartAScreenApartInThePlanes) {
  setVisualPage(1);
  const pc::VgaState& s = pc.vga();
  EXPECT_EQ(s.crtc[pc::crtc::kStartHigh] << 8 | s.crtc[pc::crtc::kStartLow], 38400);
  setVisualPage(2);
  // 2 × 38400 = 76800 does not fit the 16-bit start address and wraps to 11264.
  EXPECT_EQ(s.crtc[pc::crtc::kStartHigh] << 8 | s.crtc[pc::crtc::kStartLow], (2 * 38400) & 0xFFFF);
  setActivePage(1);
  putPixel(0, 0, 15);
  // Page 1 begins at plane offset 38400, and x = 0 is the top bit of its byte. Drawing follows the
  // active page although page 2 is the one shown.
  EXPECT_EQ(s.planes[3][38400], 0x80);
  EXPECT_EQ(getPixel(0, 0), 15);
  setActivePage(0);
  EXPECT_EQ(getPixel(0, 0), 0);
  setVisualPage(-1);
  EXPECT_EQ(graphResult(), kError);
  EXPECT_EQ(getVisualPage(), 2);
}

}  // namespace
}  // namespace kv9::graph
