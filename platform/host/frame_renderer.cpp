#include "platform/host/frame_renderer.h"

#include <algorithm>
#include <bit>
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

void FrameRenderer::notePlaneWrites(const pc::VgaState& vga, const pc::VgaBlocks* written) {
  allWritten_ = written == nullptr;
  for (auto& plane : planeWritten_) plane.fill(0);
  if (!written) return;
  // Few blocks are marked in a frame: each is turned into plane addresses
  // once, instead of asking the marks of four planes for every stretch. A
  // pixel drawn in mode 13h writes one plane: the others need not be read.
  const auto* base = reinterpret_cast<const uint8_t*>(&vga);
  for (size_t word = 0; word < written->bits.size(); ++word) {
    for (uint64_t bits = written->bits[word]; bits != 0; bits &= bits - 1) {
      const size_t from = (word * 64 + static_cast<size_t>(std::countr_zero(bits))) * pc::VgaBlocks::kBlock;
      const size_t to = from + pc::VgaBlocks::kBlock;
      for (size_t p = 0; p < 4; ++p) {
        const auto planeAt = static_cast<size_t>(vga.planes[p].data() - base);
        const size_t lo = std::max(from, planeAt), hi = std::min(to, planeAt + pc::VgaState::kPlaneSize);
        if (lo >= hi) continue;
        for (size_t b = (lo - planeAt) / kPlaneBlock; b <= (hi - 1 - planeAt) / kPlaneBlock; ++b) {
          planeWritten_[p][b / 64] |= uint64_t{1} << (b % 64);
        }
      }
    }
  }
}

uint8_t FrameRenderer::planesWritten(size_t first, size_t length) const {
  if (allWritten_) return kAllPlanes;
  if (length == 0) return 0;
  uint8_t planes = 0;
  const size_t from = first / kPlaneBlock;
  const size_t to = std::min((first + length - 1) / kPlaneBlock, pc::VgaState::kPlaneSize / kPlaneBlock - 1);
  // The bits [from, to], a word of them at a time.
  for (size_t word = from / 64; word <= to / 64; ++word) {
    const size_t lo = word == from / 64 ? from % 64 : 0, hi = word == to / 64 ? to % 64 : 63;
    const uint64_t bits = (~uint64_t{0} >> (63 - hi)) & (~uint64_t{0} << lo);
    for (size_t p = 0; p < 4; ++p) {
      if (planeWritten_[p][word] & bits) planes = static_cast<uint8_t>(planes | (1u << p));
    }
  }
  return planes;
}

bool FrameRenderer::sameRowMemory(const pc::VgaState& vga, int y) const {
  return eachRowStretch(picture_, y, [&](size_t first, size_t length) {
    if (!mayDiffer(first, length)) return true;
    for (size_t p = 0; p < 4; ++p) {
      if (std::memcmp(vga.planes[p].data() + first, shown_->planes[p].data() + first, length) != 0) return false;
    }
    return true;
  });
}

bool FrameRenderer::renderRowChanges(const pc::VgaState& vga, const GraphicsPicture& before, int y, uint8_t* out) {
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
    if (!moved && sameRowMemory(vga, y)) return false;
    renderGraphicsRow(vga, picture_, y, out);
    changes_.spans.push_back(FrameChanges::Span{0, picture_.size.width});
    keepRows_.push_back(y);
    return true;
  }
  // Marks say what changed in place, nothing about memory that moved: then
  // every plane is compared.
  if (!moved && !mayDiffer(first, length)) return false;
  const auto offset = [&](int k) { return static_cast<size_t>(k) << shift; };
  const auto chunkPlanes = [&](int k0, int k1) {
    return moved ? kAllPlanes : planesWritten(first + offset(k0), offset(k1 - 1 - k0) + 1);
  };
  const auto chunkDiffers = [&](int k0, int k1, uint8_t planes) {
    const size_t bytes = offset(k1 - 1 - k0) + 1;
    for (size_t p = 0; p < 4; ++p) {
      if (!(planes & (1u << p))) continue;
      if (!sameBytes(vga.planes[p].data() + first + offset(k0), shown_->planes[p].data() + was + offset(k0), bytes)) {
        return true;
      }
    }
    return false;
  };
  const auto draw = [&](int k0, int k1, uint8_t planes) {
    if (!moved) keepStretches_.push_back(Stretch{first + offset(k0), offset(k1 - 1 - k0) + 1, planes});
    renderGraphicsRow(vga, picture_, y, out, k0, k1);
    const int pixels = pixelsPerFetch(picture_.geometry);
    changes_.spans.push_back(FrameChanges::Span{k0 * pixels, std::min(k1 * pixels, picture_.size.width)});
  };
  bool any = false;
  int open = -1;
  uint8_t openPlanes = 0;  // the planes that may differ in the chunks since `open`
  for (int k = 0; k < fetches; k += kFetchChunk) {
    const int end = std::min(k + kFetchChunk, fetches);
    const uint8_t planes = chunkPlanes(k, end);
    if (planes != 0 && chunkDiffers(k, end, planes)) {
      if (open < 0) {
        open = k;
        openPlanes = 0;
      }
      openPlanes = static_cast<uint8_t>(openPlanes | planes);
      any = true;
      continue;
    }
    if (open >= 0) draw(open, k, openPlanes);
    open = -1;
  }
  if (open >= 0) draw(open, fetches, openPlanes);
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
  changes_.spans.clear();
  changes_.spanStart.clear();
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
  notePlaneWrites(vga, written);
  for (int y = 0; y < frame_.height; ++y) {
    const size_t spansBefore = changes_.spans.size();
    if (renderRowChanges(vga, before, y, frame_.rgb.data() + static_cast<size_t>(y) * rowBytes)) {
      changes_.rows.push_back(y);
      changes_.spanStart.push_back(spansBefore);
    }
  }
  changes_.spanStart.push_back(changes_.spans.size());
  for (const Stretch& c : keepStretches_) {
    for (size_t p = 0; p < 4; ++p) {
      if (c.planes & (1u << p)) std::memcpy(shown_->planes[p].data() + c.first, vga.planes[p].data() + c.first, c.length);
    }
  }
  for (const int y : keepRows_) keepRowMemory(vga, y);
  return frame_;
}

}  // namespace kv9::host
