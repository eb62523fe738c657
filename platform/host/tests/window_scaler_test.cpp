/*
 * Checks the software scaler that draws an RGB frame into a window's 32-bit pixels and returns the
 * rectangles it touched. Whole draws are compared with a slow floating-point reference. Partial
 * draws are compared with a second scaler that draws the final frame at once, since a kept window
 * must end up the same. The scaler remembers what it drew last, so the order of the draw calls and
 * the numbering of the FrameChanges are part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/host/sdl/window_scaler.h"

namespace kv9::host {
namespace {

struct Window {
  int width, height;
  std::vector<uint32_t> pixels;
  // Starts with a value that is neither black nor a frame colour with a zero top byte, so a border
  // pixel the scaler leaves out is noticed.
  Window(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0xDEADBEEFu) {}
  PixelTarget target() {
    // The row length is given in bytes, four a pixel, and 16, 8 and 0 are the bit positions of
    // red, green and blue. The target points into pixels, so the Window must outlive its use.
    return PixelTarget{reinterpret_cast<uint8_t*>(pixels.data()), width * 4, width, height, 16, 8, 0};
  }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The three channels follow different formulas, wrapping at 256, so swapped channels or shifted
// rows and columns give visibly different values.
std::vector<uint8_t> patternFrame(int w, int h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(x * 37 + y * 11);
      p[1] = static_cast<uint8_t>((x ^ y) * 29);
      p[2] = static_cast<uint8_t>(y * 53);
    }
  }
  return rgb;
}

// The picture the scaler stands for, made the long way: the frame enlarged
// by whole pixels into an image of its own, then that image filtered
// bilinearly to the target size.
uint32_t referencePixel(const std::vector<uint8_t>& rgb, int fw, const Placement& p, int ox, int oy, int channel) {
  // The frame height is not passed but follows from the number of bytes: size / 3 / width.
  const int ew = fw * p.factorX, eh = static_cast<int>(rgb.size() / 3 / fw) * p.factorY;
  const auto enlarged = [&](int ex, int ey) {
    return static_cast<double>(rgb[(static_cast<size_t>(ey / p.factorY) * fw + ex / p.factorX) * 3 + channel]);
  };
  // Maps the centre of a window pixel to the enlarged image; the half pixels line up the centres,
  // and max keeps the first ones from falling left of column 0. For 32 columns enlarged four times
  // and shown 128 wide, u equals ox and nothing is blended.
  const double u = std::max(0.0, (ox + 0.5) * ew / p.target.w - 0.5);
  const double v = std::max(0.0, (oy + 0.5) * eh / p.target.h - 0.5);
  const int x0 = std::min(static_cast<int>(u), ew - 1), y0 = std::min(static_cast<int>(v), eh - 1);
  // At the right and bottom edges the last pixel stands in for its missing neighbour, so nothing
  // is read past the end.
  const int x1 = std::min(x0 + 1, ew - 1), y1 = std::min(y0 + 1, eh - 1);
  const double a = u - x0, b = v - y0;
  const double top = enlarged(x0, y0) * (1 - a) + enlarged(x1, y0) * a;
  const double bottom = enlarged(x0, y1) * (1 - a) + enlarged(x1, y1) * a;
  return static_cast<uint32_t>(std::lround(top * (1 - b) + bottom * b));
}

TEST(WindowScaler, MatchesEnlargingThenSmoothingAndBlacksTheBorders) {
  struct Case {
    int fw, fh, ww, wh;
    ScaleMode mode;
  };
  const Case cases[] = {
      {32, 20, 128, 96, ScaleMode::Sharp},        // whole factors across, a remainder down
      {32, 20, 100, 90, ScaleMode::Sharp},        // remainders both ways, bars above and below
      {72, 40, 192, 108, ScaleMode::Sharp},       // bars left and right
      {32, 20, 170, 130, ScaleMode::IntegerOnly}, // whole pixels only, centred
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh << " in " << c.ww << "x" << c.wh);
    const std::vector<uint8_t> frame = patternFrame(c.fw, c.fh);
    const Placement p = placeFrame(c.fw, c.fh, c.ww, c.wh, c.mode);
    Window w(c.ww, c.wh);
    WindowScaler scaler;
    const std::vector<Rect> drawn = scaler.draw(c.fw, c.fh, frame, p, w.target());
    // The first draw reports the whole window, bars included, because its earlier content is
    // unknown to the scaler.
    EXPECT_EQ(drawn, (std::vector<Rect>{{0, 0, c.ww, c.wh}}));
    int worst = 0;
    for (int y = 0; y < c.wh; ++y) {
      for (int x = 0; x < c.ww; ++x) {
        const bool inside = x >= p.target.x && x < p.target.x + p.target.w && y >= p.target.y &&
                            y < p.target.y + p.target.h;
        if (!inside) {
          ASSERT_EQ(w.at(x, y), 0u) << x << "," << y;
          continue;
        }
        for (int ch = 0; ch < 3; ++ch) {
          const int got = static_cast<int>((w.at(x, y) >> (16 - 8 * ch)) & 0xFF);
          // The reference knows nothing of the window, so its coordinates count from the corner of
          // the target rectangle.
          const int want = static_cast<int>(referencePixel(frame, c.fw, p, x - p.target.x, y - p.target.y, ch));
          worst = std::max(worst, std::abs(got - want));
        }
      }
    }
    // Fixed-point weights in 256ths, rounded twice.
    EXPECT_LE(worst, 2);
  }
}

TEST(WindowScaler, RedrawsOnlyWhatChangedAndTheSameAsAWholeDraw) {
  const int fw = 32, fh = 20, ww = 100, wh = 90;
  const Placement p = placeFrame(fw, fh, ww, wh, ScaleMode::Sharp);
  std::vector<uint8_t> frame = patternFrame(fw, fh);
  Window w(ww, wh);
  WindowScaler scaler;
  scaler.draw(fw, fh, frame, p, w.target());
  // The first draw gave the scaler a picture to compare with, so an identical frame yields no
  // rectangles.
  EXPECT_TRUE(scaler.draw(fw, fh, frame, p, w.target()).empty()) << "the same frame again draws nothing";

  frame[(static_cast<size_t>(7) * fw + 11) * 3 + 1] ^= 0xFF;  // one pixel at (11, 7)
  const std::vector<Rect> drawn = scaler.draw(fw, fh, frame, p, w.target());
  ASSERT_EQ(drawn.size(), 1u);
  const Rect r = drawn[0];
  // The pixel covers about 100/32 × 90/20 window pixels; the smooth step
  // reaches one further on each side.
  EXPECT_LE(r.w, 6);
  EXPECT_LE(r.h, 7);
  // The rectangle has to span the changed pixel's full width: column 11 of 32 in a 100 wide target
  // runs from 1100 / 32 = 34 to 1200 / 32 = 37.
  EXPECT_TRUE(r.x <= p.target.x + 11 * p.target.w / fw && r.x + r.w >= p.target.x + 12 * p.target.w / fw);

  Window fresh(ww, wh);
  WindowScaler other;
  other.draw(fw, fh, frame, p, fresh.target());
  // Compares whole windows, so stale pixels just outside the redrawn rectangle would be found too.
  EXPECT_EQ(w.pixels, fresh.pixels);
}

TEST(WindowScaler, ChangesDrawnOneByOneEndAsTheWholeFrameDrawnAtOnce) {
  // Whole-pixel widths (each frame pixel repeated across) and remainders.
  for (const auto& [ww, wh] : {std::pair{128, 96}, std::pair{100, 90}, std::pair{170, 130}}) {
    SCOPED_TRACE(testing::Message() << ww << "x" << wh);
    const int fw = 32, fh = 20;
    const Placement p = placeFrame(fw, fh, ww, wh, ScaleMode::Sharp);
    std::vector<uint8_t> frame = patternFrame(fw, fh);
    Window w(ww, wh);
    WindowScaler scaler;
    scaler.draw(fw, fh, frame, p, w.target());
    for (int step = 0; step < 40; ++step) {
      // Rows repeat after 20 steps and columns after 32, so the 40 steps touch 40 different
      // pixels. Step 3 changes row 21 % 20 = 1, column 39 % 32 = 7.
      const size_t at = (static_cast<size_t>(step * 7 % fh) * fw + static_cast<size_t>(step * 13 % fw)) * 3;
      frame[at + static_cast<size_t>(step % 3)] ^= 0x5A;
      // The same window is drawn over again and again, so a seam left by one partial draw stays
      // there for the final comparison.
      scaler.draw(fw, fh, frame, p, w.target());
    }
    Window fresh(ww, wh);
    WindowScaler other;
    other.draw(fw, fh, frame, p, fresh.target());
    EXPECT_EQ(w.pixels, fresh.pixels);
  }
}

TEST(WindowScaler, RowsSaidUnchangedAreSkippedOnlyWhenTheFramesFollowOn) {
  const int fw = 32, fh = 20, ww = 128, wh = 96;
  const Placement p = placeFrame(fw, fh, ww, wh, ScaleMode::Sharp);
  std::vector<uint8_t> frame = patternFrame(fw, fh);
  const auto flip = [&](int x, int y) { frame[(static_cast<size_t>(y) * fw + x) * 3] ^= 0xFF; };
  // Whether the window's rows drawn pass through the middle of frame row y.
  const auto covers = [&](const std::vector<Rect>& drawn, int y) {
    // Valid without an offset because a 128 × 96 target fills the window. Row 3 has its middle at
    // 7 × 96 / 40 = 16.
    const int middle = (2 * y + 1) * wh / (2 * fh);
    return std::ranges::any_of(drawn, [&](const Rect& r) { return r.y <= middle && middle < r.y + r.h; });
  };
  Window w(ww, wh);
  WindowScaler scaler;
  // Frame 1 with everything changed starts the numbering that the later changes must follow.
  FrameChanges changes{1, true, {}, {}, {}};
  scaler.draw(fw, fh, frame, p, w.target(), &changes);

  flip(5, 3);
  flip(9, 10);
  // Frame 2 follows frame 1, so its list is believed. It leaves out row 10 on purpose, and the
  // scaler must not notice that change. With no spans given, row 3 is looked at over its full
  // width.
  changes = FrameChanges{2, false, {3}, {}, {}};
  std::vector<Rect> drawn = scaler.draw(fw, fh, frame, p, w.target(), &changes);
  EXPECT_TRUE(covers(drawn, 3));
  EXPECT_FALSE(covers(drawn, 10)) << "row 10 taken as unchanged";

  changes = FrameChanges{4, false, {}, {}, {}};  // frame 3 never reached the scaler: nothing is taken on trust
  drawn = scaler.draw(fw, fh, frame, p, w.target(), &changes);
  EXPECT_TRUE(covers(drawn, 10));
  // The full comparison is made against what was last drawn, and row 3 was already drawn with
  // frame 2.
  EXPECT_FALSE(covers(drawn, 3));

  flip(1, 15);
  scaler.draw(fw, fh, frame, p, w.target());  // without changes: the next ones are not trusted either
  flip(2, 16);
  // The list is empty although row 16 changed. It is found because the draw before came without
  // changes and broke the sequence; row 15 was drawn then and is not drawn again.
  changes = FrameChanges{6, false, {}, {}, {}};
  drawn = scaler.draw(fw, fh, frame, p, w.target(), &changes);
  EXPECT_TRUE(covers(drawn, 16));
  EXPECT_FALSE(covers(drawn, 15));

  Window fresh(ww, wh);
  WindowScaler other;
  other.draw(fw, fh, frame, p, fresh.target());
  EXPECT_EQ(w.pixels, fresh.pixels);
}

TEST(WindowScaler, ColumnsOutsideTheSpansNamedAreNotLookedAt) {
  const int fw = 32, fh = 20, ww = 128, wh = 96;
  const Placement p = placeFrame(fw, fh, ww, wh, ScaleMode::Sharp);
  std::vector<uint8_t> frame = patternFrame(fw, fh);
  const auto flip = [&](int x, int y) { frame[(static_cast<size_t>(y) * fw + x) * 3] ^= 0xFF; };
  const auto covers = [&](const std::vector<Rect>& drawn, int x, int y) {
    // The middle of column 20 is 41 × 128 / 64 = 82, well clear of the window columns that belong
    // to column 5.
    const int middleX = (2 * x + 1) * ww / (2 * fw), middleY = (2 * y + 1) * wh / (2 * fh);
    return std::ranges::any_of(drawn, [&](const Rect& r) {
      return r.x <= middleX && middleX < r.x + r.w && r.y <= middleY && middleY < r.y + r.h;
    });
  };
  Window w(ww, wh);
  WindowScaler scaler;
  FrameChanges changes{1, true, {}, {}, {}};
  scaler.draw(fw, fh, frame, p, w.target(), &changes);

  // Row 3 changes at columns 5 and 20, row 7 at 11; the spans name 5 and
  // (past the frame's edge, cut to it) 11.
  flip(5, 3);
  flip(20, 3);
  flip(11, 7);
  // The starts 0, 1, 2 give row 3 the span from 0 to 8 and row 7 the span from 9 to 99, which is
  // cut at column 32.
  changes = FrameChanges{2, false, {3, 7}, {{0, 8}, {9, 99}}, {0, 1, 2}};
  const std::vector<Rect> drawn = scaler.draw(fw, fh, frame, p, w.target(), &changes);
  EXPECT_TRUE(covers(drawn, 5, 3));
  EXPECT_TRUE(covers(drawn, 11, 7));
  EXPECT_FALSE(covers(drawn, 20, 3)) << "column 20 taken as unchanged";

  // Starts that point past the spans look at no more than there are.
  changes = FrameChanges{3, false, {3}, {}, {0, 5}};
  // Column 20 of row 3 still differs from the window, but no span covers it, so nothing is drawn.
  EXPECT_TRUE(scaler.draw(fw, fh, frame, p, w.target(), &changes).empty());
}

TEST(WindowScaler, AWindowSmallerThanTheFrameIsCutNotOverrun) {
  const int fw = 64, fh = 40, ww = 50, wh = 30;
  const Placement p = placeFrame(fw, fh, ww, wh, ScaleMode::IntegerOnly);
  // The centred frame has to stick out on the left, or the cutting would not be tested.
  ASSERT_LT(p.target.x, 0);
  const std::vector<uint8_t> frame = patternFrame(fw, fh);
  // A wider row in memory than the window: the pitch is honoured, the rest untouched.
  std::vector<uint32_t> memory(static_cast<size_t>(ww + 3) * wh, 0x12345678u);
  WindowScaler scaler;
  scaler.draw(fw, fh, frame, p, PixelTarget{reinterpret_cast<uint8_t*>(memory.data()), (ww + 3) * 4, ww, wh, 16, 8, 0});
  for (int y = 0; y < wh; ++y) {
    // The three extra pixels at the end of a row lie outside the window and must keep their fill
    // value.
    for (int x = ww; x < ww + 3; ++x) EXPECT_EQ(memory[static_cast<size_t>(y) * (ww + 3) + x], 0x12345678u);
  }
  // The window's top left shows the frame pixel under it.
  const int fx = -p.target.x / p.factorX, fy = -p.target.y / p.factorY;
  const uint8_t* px = &frame[(static_cast<size_t>(fy) * fw + fx) * 3];
  // An exact match is expected, because enlarging by whole pixels blends no neighbours.
  EXPECT_EQ(memory[0], uint32_t{px[0]} << 16 | uint32_t{px[1]} << 8 | px[2]);
}

}  // namespace
}  // namespace kv9::host
