// Button press and release. A frame (x1, y1)-(x2, y2) owns a two-pixel
// bevel: rows y1 - 1 and y1 and columns x1 - 1 and x1 above and left, rows
// y2 + 1 and y2 + 2 and columns x2 and x2 + 1 below and right. Pressing
// swaps the bevel's colours; releasing paints the raised look again from
// the colour saved at the frame's outer top-left corner.

#include "reader/shell/buttons.h"

#include "platform/graph/graph.h"
#include "reader/shell/mouse.h"

namespace kv9::reader::menu {
namespace {

// Kept by PressButton for the matching ReleaseButton.
uint16_t SavedDrawingColour = 0;
uint16_t SavedCornerColour = 0;

constexpr uint16_t kPressedLowerEdge = 7, kRaisedLowerEdge = 0;

}  // namespace

void PressButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Pointer off; the drawing colour and the corner's colour kept for the release.
  input::HidePointer();
  SavedDrawingColour = graph::getColor();
  SavedCornerColour = graph::getPixel(x1 - 1, y1 - 1);
  // The raised button's lower edge colour.
  graph::setColor(graph::getPixel(x2 + 1, y2 + 1));
  // Top and left edges.
  graph::line(x1, y1, x2, y1);
  graph::line(x1 - 1, y1 - 1, x2 + 1, y1 - 1);
  graph::line(x1, y1, x1, y2);
  graph::line(x1 - 1, y1, x1 - 1, y2 + 1);
  // Bottom and right edges.
  graph::setColor(kPressedLowerEdge);
  graph::line(x1 - 1, y2 + 2, x2 + 1, y2 + 2);
  graph::line(x1, y2 + 1, x2 + 1, y2 + 1);
  graph::line(x2, y1 + 1, x2, y2);
  graph::line(x2 + 1, y1, x2 + 1, y2 + 1);
  // The pointer stays hidden until the release.
}

void ReleaseButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Top and left edges.
  graph::setColor(SavedCornerColour);
  graph::line(x1, y1, x2, y1);
  graph::line(x1 - 1, y1 - 1, x2 + 1, y1 - 1);
  graph::line(x1, y1 + 1, x1, y2);
  graph::line(x1 - 1, y1, x1 - 1, y2 + 1);
  // Bottom and right edges.
  graph::setColor(kRaisedLowerEdge);
  graph::line(x1, y2 + 1, x2, y2 + 1);
  graph::line(x1 - 1, y2 + 2, x2 + 1, y2 + 2);
  graph::line(x2, y1 + 1, x2, y2);
  graph::line(x2 + 1, y1, x2 + 1, y2 + 1);
  // The drawing colour back, and the pointer.
  graph::setColor(SavedDrawingColour);
  input::ShowPointer();
}

}  // namespace kv9::reader::menu
