/*
 * Converts the mouse position from the driver's coordinate space, whose size depends on the video
 * mode, to a fraction of the screen or to frame pixels. drawPointer changes the frame's RGB bytes
 * in place, so it should run once per drawn frame: a second run in text mode would invert the cell
 * back.
 */
#include "platform/host/pointer_overlay.h"

#include <algorithm>
#include <array>

#include "platform/bios/mouse_driver.h"

namespace kv9::host {
namespace {

// Our arrow: '#' black outline, 'o' white body.
constexpr std::array<const char*, 16> kArrow = {
    "#...........", "##..........", "#o#.........", "#oo#........", "#ooo#.......", "#oooo#......",
    "#ooooo#.....", "#oooooo#....", "#ooooooo#...", "#oooooooo#..", "#ooooo#####.", "#oo#oo#.....",
    "#o#.#oo#....", "##..#oo#....", "#....#oo#...", ".....####...",
};

// Clips each pixel on its own, so an arrow at the right or bottom edge is cut off instead of
// written past the buffer.
void setPixel(Frame& f, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  if (x < 0 || y < 0 || x >= f.width || y >= f.height) return;
  uint8_t* p = &f.rgb[(static_cast<size_t>(y) * f.width + x) * 3];
  p[0] = r;
  p[1] = g;
  p[2] = b;
}

}  // namespace

// A space without width or height gives 0 instead of a division by zero.
void pointerFraction(const pc::MouseState& mouse, double& fx, double& fy) {
  const pc::MouseSpace space = pc::mouseSpaceFor(mouse.mode);
  fx = space.width > 0 ? std::clamp(static_cast<double>(mouse.x) / space.width, 0.0, 1.0) : 0.0;
  fy = space.height > 0 ? std::clamp(static_cast<double>(mouse.y) / space.height, 0.0, 1.0) : 0.0;
}

void drawPointer(Frame& frame, const pc::MouseState& mouse) {
  if (!mouse.visible() || frame.width <= 0 || frame.height <= 0) return;
  const pc::MouseSpace space = pc::mouseSpaceFor(mouse.mode);
  if (space.width <= 0 || space.height <= 0) return;
  if (space.text) {
    // The cell under the pointer, its colours inverted.
    const int columns = space.width / std::max<int>(1, space.cellWidth);
    const int rows = space.height / std::max<int>(1, space.cellHeight);
    const int cellW = frame.width / std::max(1, columns);
    const int cellH = frame.height / std::max(1, rows);
    // With a space 640 wide, cells 8 wide and a frame 720 wide, there are 80 columns of 9 pixels;
    // x = 100 lies in cell 12, which starts at pixel 108.
    const int cx = (mouse.x / std::max<int>(1, space.cellWidth)) * cellW;
    const int cy = (mouse.y / std::max<int>(1, space.cellHeight)) * cellH;
    for (int y = cy; y < cy + cellH && y < frame.height; ++y) {
      for (int x = cx; x < cx + cellW && x < frame.width; ++x) {
        if (x < 0 || y < 0) continue;
        uint8_t* p = &frame.rgb[(static_cast<size_t>(y) * frame.width + x) * 3];
        p[0] = static_cast<uint8_t>(255 - p[0]);
        p[1] = static_cast<uint8_t>(255 - p[1]);
        p[2] = static_cast<uint8_t>(255 - p[2]);
      }
    }
    return;
  }
  // The arrow's top left pixel marks the position. The arrow is not scaled with the frame, and '.'
  // leaves the pixel as it was.
  const int px = mouse.x * frame.width / space.width;
  const int py = mouse.y * frame.height / space.height;
  for (int row = 0; row < static_cast<int>(kArrow.size()); ++row) {
    for (int col = 0; kArrow[row][col] != '\0'; ++col) {
      const char c = kArrow[row][col];
      if (c == '#') setPixel(frame, px + col, py + row, 0, 0, 0);
      if (c == 'o') setPixel(frame, px + col, py + row, 255, 255, 255);
    }
  }
}

}  // namespace kv9::host
