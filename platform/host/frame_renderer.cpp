#include "platform/host/frame_renderer.h"

#include <algorithm>
#include <cstring>


namespace kv9::host {

namespace {

// The plane bytes a row's fetches read lie between its first and last
// address; unless they wrap at the end of the plane, that stretch is
// compared and kept whole (the bytes between fetches too: harmless).
struct RowStretch {
  uint16_t first = 0;
  size_t length = 0;  // 0: the row wraps around the plane
};

RowStretch rowStretch(const GraphicsPicture& p, int y) {
  const uint32_t counter = rowCounter(p, y);
  const uint32_t first = planeAddress(p.geometry, counter);
  const uint32_t length = (static_cast<uint32_t>(std::max(0, p.fetches - 1)) << p.geometry.addressShift) + 1;
  if (first + length > pc::VgaState::kPlaneSize) return RowStretch{static_cast<uint16_t>(first), 0};
  return RowStretch{static_cast<uint16_t>(first), length};
}

}  // namespace

bool FrameRenderer::sameRowMemory(const pc::VgaState& vga, int y) const {
  const RowStretch stretch = rowStretch(picture_, y);
  if (stretch.length > 0) {
    for (size_t p = 0; p < 4; ++p) {
      if (std::memcmp(vga.planes[p].data() + stretch.first, shown_->planes[p].data() + stretch.first, stretch.length) != 0) {
        return false;
      }
    }
    return true;
  }
  const uint32_t counter = rowCounter(picture_, y);
  for (int k = 0; k < picture_.fetches; ++k) {
    const uint16_t a = planeAddress(picture_.geometry, counter + static_cast<uint32_t>(k));
    for (size_t p = 0; p < 4; ++p) {
      if (vga.planes[p][a] != shown_->planes[p][a]) return false;
    }
  }
  return true;
}

void FrameRenderer::keepRowMemory(const pc::VgaState& vga, int y) {
  const RowStretch stretch = rowStretch(picture_, y);
  if (stretch.length > 0) {
    for (size_t p = 0; p < 4; ++p) {
      std::memcpy(shown_->planes[p].data() + stretch.first, vga.planes[p].data() + stretch.first, stretch.length);
    }
    return;
  }
  const uint32_t counter = rowCounter(picture_, y);
  for (int k = 0; k < picture_.fetches; ++k) {
    const uint16_t a = planeAddress(picture_.geometry, counter + static_cast<uint32_t>(k));
    for (size_t p = 0; p < 4; ++p) shown_->planes[p][a] = vga.planes[p][a];
  }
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
    frame_ = renderVgaGraphics(vga, g, adapter == pc::VideoAdapter::Ega);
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
