#include "platform/host/frame_renderer.h"

#include <algorithm>
#include <cstring>

namespace kv9::host {

namespace {

// Calls visit(first, length) for the stretches of plane addresses row `y`
// reads. Its fetches lie between its first and last address; unless they
// wrap at the end of the plane that is one stretch (the bytes between
// fetches with it: harmless), else one address per fetch. Stops at the
// first visit that returns false; whether none did.
template <typename Visit>
bool eachRowStretch(const GraphicsPicture& p, int y, Visit visit) {
  const uint32_t counter = rowCounter(p, y);
  const uint32_t first = planeAddress(p.geometry, counter);
  const uint32_t length = (static_cast<uint32_t>(std::max(0, p.fetches - 1)) << p.geometry.addressShift) + 1;
  if (first + length <= pc::VgaState::kPlaneSize) return visit(first, length);
  for (int k = 0; k < p.fetches; ++k) {
    if (!visit(planeAddress(p.geometry, counter + static_cast<uint32_t>(k)), 1)) return false;
  }
  return true;
}

}  // namespace

bool FrameRenderer::sameRowMemory(const pc::VgaState& vga, int y) const {
  return eachRowStretch(picture_, y, [&](size_t first, size_t length) {
    for (size_t p = 0; p < 4; ++p) {
      if (std::memcmp(vga.planes[p].data() + first, shown_->planes[p].data() + first, length) != 0) return false;
    }
    return true;
  });
}

void FrameRenderer::keepRowMemory(const pc::VgaState& vga, int y) {
  eachRowStretch(picture_, y, [&](size_t first, size_t length) {
    for (size_t p = 0; p < 4; ++p) std::memcpy(shown_->planes[p].data() + first, vga.planes[p].data() + first, length);
    return true;
  });
}

const Frame& FrameRenderer::render(const pc::VgaState& vga, const pc::HerculesState& hercules, pc::VideoAdapter adapter,
                                   pc::Nanos now) {
  const VgaGeometry g = vgaGeometry(vga);
  // Text blinks with time, Hercules has its own memory: drawn whole.
  if (adapter == pc::VideoAdapter::Hercules || g.text || !showsPicture(vga)) {
    frame_ = host::render(vga, hercules, adapter, now);
    incremental_ = false;
    return frame_;
  }
  const GraphicsPicture picture = graphicsPicture(vga, g, adapter == pc::VideoAdapter::Ega);
  const size_t rowBytes = static_cast<size_t>(picture.size.width) * 3;
  if (!incremental_ || adapter != adapter_ || !(picture == picture_)) {
    frame_ = renderVgaGraphics(vga, picture);
    *shown_ = vga;
    picture_ = picture;
    adapter_ = adapter;
    incremental_ = true;
    return frame_;
  }
  // All rows are compared before any is kept: two rows may show the same memory.
  changed_.clear();
  for (int y = 0; y < frame_.height; ++y) {
    if (!sameRowMemory(vga, y)) changed_.push_back(y);
  }
  for (const int y : changed_) {
    renderGraphicsRow(vga, picture_, y, frame_.rgb.data() + static_cast<size_t>(y) * rowBytes);
  }
  for (const int y : changed_) keepRowMemory(vga, y);
  return frame_;
}

}  // namespace kv9::host
