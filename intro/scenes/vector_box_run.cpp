/*
 * Runs the box on the mode 13h screen. The background block is grabbed once, then each frame turns
 * the box, waits for the retrace, puts the block back over the old edges and draws the new ones.
 */
#include "intro/scenes/starfield.h"
#include "intro/scenes/vector_box.h"
#include "intro/sequence/keys.h"
#include "intro/video/video.h"

namespace kv9::intro::scenes {

using video::GetPixel13;
using video::GrabBlock;
using video::PutBlock;
using video::PutPixel13;
using video::WaitRetrace;

namespace {

constexpr uint16_t kBoxFrames = 1000;
constexpr int kBackgroundSlot = 2;

void DrawBoxEdges(const VectorBox& box, uint8_t colour) {
  for (const auto& [from, to] : BoxEdges) {
    const ScreenPoint a = ProjectVertex(box.vertices[from]);
    const ScreenPoint b = ProjectVertex(box.vertices[to]);
    DrawLineOver(a.x, a.y, b.x, b.y, colour);
  }
}

}  // namespace

void DrawLineOver(int x1, int y1, int x2, int y2, uint8_t colour) {
  ForEachLinePoint(x1, y1, x2, y2, [colour](int x, int y) {
    if (!OnScreen13(ScreenPoint{x, y})) return;
    const uint8_t under = GetPixel13(x, y);
    // The box's own colour must pass too, or the final redraw in star colour could not paint over
    // the edges.
    if (under == kStarColour || under == kBoxColour) PutPixel13(x, y, colour);
  });
}

uint16_t VectorBoxRun() {
  // A key left from before would end the loop after its first frame.
  ConsumeWaitingKey();
  VectorBox box = BuildVectorBox();
  // Grabbed before the first edge is drawn, or each restore would bring that edge back.
  GrabBlock(100, 40, 185, 107, kBackgroundSlot);
  uint16_t frames = 0;
  do {
    RotateBox(box);
    WaitRetrace();
    PutBlock(100, 40, kBackgroundSlot);
    DrawBoxEdges(box, kBoxColour);
    ++frames;
  } while (!KeyWaiting() && frames < kBoxFrames);
  ConsumeWaitingKey();
  DrawBoxEdges(box, kStarColour);
  return frames;
}

}  // namespace kv9::intro::scenes
