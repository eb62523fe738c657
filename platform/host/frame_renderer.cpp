#include "platform/host/frame_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/host/same_bytes.h"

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

// Whether two pictures differ in the start address at most (a page flip).
bool onlyStartDiffers(const GraphicsPicture& a, const GraphicsPicture& b) {
  GraphicsPicture moved = b;
  moved.geometry.start = a.geometry.start;
  return moved == a;
}

}  // namespace

bool FrameRenderer::mayDiffer(const pc::VgaState& vga, const pc::VgaBlocks* written, size_t first,
                              size_t length) const {
  if (!written) return true;
  const auto* base = reinterpret_cast<const uint8_t*>(&vga);
  for (size_t p = 0; p < 4; ++p) {
    const auto at = static_cast<size_t>(vga.planes[p].data() + first - base);
    if (written->anyIn(at, at + length)) return true;
  }
  return false;
}

bool FrameRenderer::sameRowMemory(const pc::VgaState& vga, const pc::VgaBlocks* written, int y) const {
  return eachRowStretch(picture_, y, [&](size_t first, size_t length) {
    if (!mayDiffer(vga, written, first, length)) return true;
    for (size_t p = 0; p < 4; ++p) {
      if (std::memcmp(vga.planes[p].data() + first, shown_->planes[p].data() + first, length) != 0) return false;
    }
    return true;
  });
}

bool FrameRenderer::renderRowChanges(const pc::VgaState& vga, const pc::VgaBlocks* written,
                                     const GraphicsPicture& before, int y, uint8_t* out) {
  // The fetches of a row lie at steps of 1 << addressShift in every plane:
  // compared a chunk at a time with the memory the row showed before (the
  // same unless the start address moved, as a page flip moves it) where
  // both are one stretch of memory, and neighbouring chunks that differ
  // drawn as one. A row that wraps at the end of the planes is drawn whole
  // unless its memory stayed where it was and the same.
  const uint32_t first = planeAddress(picture_.geometry, rowCounter(picture_, y));
  const uint32_t was = planeAddress(before.geometry, rowCounter(before, y));
  const bool moved = first != was;
  const int shift = picture_.geometry.addressShift;
  const int fetches = picture_.fetches;
  const uint32_t length = (static_cast<uint32_t>(std::max(0, fetches - 1)) << shift) + 1;
  if (std::max(first, was) + length > pc::VgaState::kPlaneSize) {
    if (!moved && sameRowMemory(vga, written, y)) return false;
    renderGraphicsRow(vga, picture_, y, out);
    keepRows_.push_back(y);
    return true;
  }
  // Marks say what changed in place, nothing about memory that moved.
  if (!moved && !mayDiffer(vga, written, first, length)) return false;
  const auto offset = [&](int k) { return static_cast<size_t>(k) << shift; };
  const auto chunkDiffers = [&](int k0, int k1) {
    const size_t bytes = offset(k1 - 1 - k0) + 1;
    if (!moved && !mayDiffer(vga, written, first + offset(k0), bytes)) return false;
    for (size_t p = 0; p < 4; ++p) {
      if (!sameBytes(vga.planes[p].data() + first + offset(k0), shown_->planes[p].data() + was + offset(k0), bytes)) {
        return true;
      }
    }
    return false;
  };
  const auto draw = [&](int k0, int k1) {
    renderGraphicsRow(vga, picture_, y, out, k0, k1);
    if (!moved) keepStretches_.push_back(Stretch{first + offset(k0), offset(k1 - 1 - k0) + 1});
  };
  bool any = false;
  int open = -1;
  for (int k = 0; k < fetches; k += kFetchChunk) {
    if (chunkDiffers(k, std::min(k + kFetchChunk, fetches))) {
      if (open < 0) open = k;
      any = true;
      continue;
    }
    if (open >= 0) draw(open, k);
    open = -1;
  }
  if (open >= 0) draw(open, fetches);
  // Memory the row shows from now on, kept whole where it moved to.
  if (moved) keepStretches_.push_back(Stretch{first, length});
  return any;
}

void FrameRenderer::keepRowMemory(const pc::VgaState& vga, int y) {
  eachRowStretch(picture_, y, [&](size_t first, size_t length) {
    for (size_t p = 0; p < 4; ++p) std::memcpy(shown_->planes[p].data() + first, vga.planes[p].data() + first, length);
    return true;
  });
}

const Frame& FrameRenderer::render(const pc::VgaState& vga, const pc::HerculesState& hercules, pc::VideoAdapter adapter,
                                   pc::Nanos now, const pc::VgaBlocks* written) {
  const VgaGeometry g = vgaGeometry(vga);
  ++changes_.frame;
  changes_.all = true;
  changes_.rows.clear();
  // Text blinks with time, Hercules has its own memory: drawn whole.
  if (adapter == pc::VideoAdapter::Hercules || g.text || !showsPicture(vga)) {
    frame_ = host::render(vga, hercules, adapter, now);
    incremental_ = false;
    return frame_;
  }
  const GraphicsPicture picture = graphicsPicture(vga, g, adapter == pc::VideoAdapter::Ega);
  const size_t rowBytes = static_cast<size_t>(picture.size.width) * 3;
  if (!incremental_ || adapter != adapter_ || !(picture == picture_ || onlyStartDiffers(picture, picture_))) {
    frame_ = renderVgaGraphics(vga, picture);
    *shown_ = vga;
    picture_ = picture;
    adapter_ = adapter;
    incremental_ = true;
    return frame_;
  }
  // All rows are compared before any memory is kept: two rows may show the same memory.
  changes_.all = false;
  keepStretches_.clear();
  keepRows_.clear();
  const GraphicsPicture before = picture_;
  picture_ = picture;
  for (int y = 0; y < frame_.height; ++y) {
    if (renderRowChanges(vga, written, before, y, frame_.rgb.data() + static_cast<size_t>(y) * rowBytes)) {
      changes_.rows.push_back(y);
    }
  }
  for (const Stretch& c : keepStretches_) {
    for (size_t p = 0; p < 4; ++p) std::memcpy(shown_->planes[p].data() + c.first, vga.planes[p].data() + c.first, c.length);
  }
  for (const int y : keepRows_) keepRowMemory(vga, y);
  return frame_;
}

}  // namespace kv9::host
