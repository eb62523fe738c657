#include "intro/scenes/curtain_drop.h"

#include <algorithm>

#include "intro/scenes/curtain_table.h"
#include "intro/video/video.h"

namespace kv9::intro::scenes {

using video::GrabBlock;
using video::MaxY;
using video::PutBlock;
using video::WaitRetrace;

namespace {

constexpr int kCurtainSteps = 198;
constexpr int kBandSlot = 1;
// Columns right of this one never move.
constexpr int kBandRight = 310;

}  // namespace

// Step i copies rows i + 1 to t[i] + 1 one row down, so row i + 1 repeats
// in row i + 2 and the rows above the band stay. Rows off the screen are
// neither read nor written: the band is cut at the last screen row.
void CurtainDrop() {
  const CurtainTableValues t = CurtainTable();
  for (int i = 0; i < kCurtainSteps; ++i) {
    const int bottom = std::min<int>(t[i] + 1, MaxY);
    GrabBlock(0, i + 1, kBandRight, bottom, kBandSlot);
    WaitRetrace();
    PutBlock(0, i + 2, kBandSlot);
  }
}

}  // namespace kv9::intro::scenes
