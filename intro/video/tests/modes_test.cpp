// The two screens as the VGA holds and shows them: the unchained mode's
// registers and page layout, page switching, the retrace wait and the latch
// copy of write mode 1.

#include <gtest/gtest.h>

#include "intro/testing/intro_fixture.h"
#include "intro/video/dac.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"
#include "intro/video/video_memory.h"
#include "platform/host/render.h"
#include "platform/machine/vga.h"
#include "platform/machine/vga_timing.h"
#include "platform/pc.h"

namespace kv9::intro::video {
namespace {

using testing::IntroFixture;
using VideoModes = IntroFixture;

// The colour the renderer shows at a display pixel, as 0xRRGGBB; a DAC level of 63 comes out as
// 0xFF.
uint32_t Shown(pc::VgaState& vga, int x, int y) {
  return host::render(vga, pc::HerculesState{}, pc::VideoAdapter::Vga, 0).pixel(x, y);
}

TEST_F(VideoModes, EnterModeXUnchainsTheMemoryAndClearsAllFourPages) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    // Puts a non-zero byte on the screen for the mode change to clear.
    PutPixel13(100, 100, 7);
    EnterModeX();
    const pc::VgaState& s = Vga();
    EXPECT_EQ(s.sequencer[pc::seq::kMemoryMode] & 0x0C, 0x04) << "chain-4 off, odd/even off";
    EXPECT_EQ(s.sequencer[pc::seq::kMapMask], 0x0F);
    EXPECT_EQ(s.crtc[pc::crtc::kUnderline] & 0x40, 0) << "doubleword addressing off";
    EXPECT_NE(s.crtc[pc::crtc::kModeControl] & 0x40, 0) << "byte addressing";
    // The register counts in units of two bytes, so 40 means 80.
    EXPECT_EQ(s.crtc[pc::crtc::kOffset], 40) << "80 bytes per line";
    for (const auto& plane : s.planes)
      for (size_t i = 0; i < 0x10000; ++i) ASSERT_EQ(plane[i], 0) << "offset " << i;
    // EnterModeX does not touch MaxX and MaxY; these values come from the SetVideoMode call above.
    EXPECT_EQ(MaxX, 319);
    EXPECT_EQ(MaxY, 199);
  });
}

TEST_F(VideoModes, PutPixelXWritesOnePlaneOfTheDrawPage) {
  RunIntroPiece([&] {
    EnterModeX();
    // The four x values fall in planes 0, 1, 2 and 3, each on another page. The last point has the
    // highest offset, 48000 + 15920 + 79 = 63999, which still fits 16 bits.
    for (const auto& [page, x, y] : {std::tuple{0, 0, 0}, {1, 5, 7}, {2, 318, 100}, {3, 319, 199}}) {
      DrawPage = static_cast<uint16_t>(page);
      PutPixelX(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0x5A);
      for (int p = 0; p < 4; ++p)
        EXPECT_EQ(Vga().planes[p][page * 16000 + y * 80 + x / 4], p == x % 4 ? 0x5A : 0) << x << "," << y;
    }
    // DrawPage is a global that no mode set resets, so the test puts page 0 back itself.
    DrawPage = 0;
  });
}

TEST_F(VideoModes, TheDisplayShowsThePageOfTheLastShowPageOfAFrame) {
  RunIntroPiece([&] {
    EnterModeX();
    // Page p is drawn in entry 1 + p, so red on the screen means page 0 and green means page 1.
    WriteDac(1, 63, 0, 0);
    WriteDac(2, 0, 63, 0);
    for (uint16_t page : {0, 1}) {
      DrawPage = page;
      PutPixelX(5, 7, static_cast<uint8_t>(1 + page));
      PutPixelX(318, 199, static_cast<uint8_t>(1 + page));
    }
    DrawPage = 0;
    ShowPage(1);
    WaitRetrace();
    EXPECT_EQ(Shown(Vga(), 5, 7), 0x00FF00u);
    // Two switches with no wait between them: page 0, the later one, has to win.
    ShowPage(1);
    ShowPage(0);
    WaitRetrace();
    EXPECT_EQ(Vga().crtc[pc::crtc::kStartHigh] << 8 | Vga().crtc[pc::crtc::kStartLow], 0);
    EXPECT_EQ(Shown(Vga(), 5, 7), 0xFF0000u);
    EXPECT_EQ(Shown(Vga(), 318, 199), 0xFF0000u);
    // This pixel was not drawn. It shares its byte offset with 318, so black here shows that the
    // planes stay apart.
    EXPECT_EQ(Shown(Vga(), 319, 199), 0u);
  });
}

TEST_F(VideoModes, WaitRetraceReturnsAtTheStartOfTheNextRetrace) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    const pc::RasterTiming timing = pc::vgaTiming(Vga());
    const pc::Nanos line = timing.linePeriod;
    WaitRetrace();
    const pc::Nanos first = Machine().now();
    const auto position = [&](pc::Nanos t) { return pc::rasterPosition(timing, Vga().timingAnchor, t); };
    EXPECT_TRUE(position(first).verticalRetrace);
    // No retrace was running one line earlier, so the wait returned within a line of its start.
    EXPECT_FALSE(position(first - line).verticalRetrace) << "returned late in the retrace";
    // Called again during that retrace, it waits for the next one.
    WaitRetrace();
    EXPECT_EQ(position(Machine().now()).frame, position(first).frame + 1);
    // The two returns may lie at slightly different points of their retraces, hence the extra line
    // on top of one frame.
    EXPECT_LT(Machine().now() - first, timing.framePeriod() + line);
  });
}

TEST_F(VideoModes, WriteModeCopyMovesFourPixelsPerByteThroughTheLatches) {
  RunIntroPiece([&] {
    EnterModeX();
    // Eight pixels take up offsets 0 and 1 in all four planes, with values 10 to 17 to tell them
    // apart.
    for (uint16_t x = 0; x < 8; ++x) PutPixelX(x, 0, static_cast<uint8_t>(10 + x));
    SetWriteModeCopy();
    // Reading a source byte fills the four latches and writing the destination byte stores them,
    // whatever value is moved.
    MoveVideo(2 * kPageSize, 0, 2);  // two bytes: eight pixels into page 2
    SetWriteModeNormal();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelX(2, x, 0), 10 + x);
    EXPECT_EQ(Vga().graphics[pc::gc::kMode] & 3, 0);
    // Back in write mode 0 a byte reaches only the planes the mask enables.
    PutPixelX(1, 0, 99);
    // Pixels 0 and 1 share offset 0 and differ only in their plane, so the 10 has to survive the
    // write of 99.
    EXPECT_EQ(PixelX(0, 0, 0), 10);
    EXPECT_EQ(PixelX(0, 1, 0), 99);
  });
}

}  // namespace
}  // namespace kv9::intro::video
