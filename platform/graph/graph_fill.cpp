// Fill styles, user patterns and filled bars.
#include <algorithm>
#include <utility>

#include "platform/graph/graph_planes.h"
#include "platform/graph/graph_state.h"

namespace kv9::graph {
namespace detail {

// Rows run from the top, bit 7 leftmost: in kLtSlashFill row 0 sets column 7 and row 7 sets column
// 0, a line rising to the right. kSolidFill has no case of its own and takes the default.
FillPattern standardPattern(int style) {
  switch (style) {
    case kEmptyFill: return {0, 0, 0, 0, 0, 0, 0, 0};
    case kLineFill: return {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
    case kLtSlashFill: return {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    case kSlashFill: return {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83};
    case kBkSlashFill: return {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1};
    case kLtBkSlashFill: return {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B};
    case kHatchFill: return {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
    case kXHatchFill: return {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01};
    case kInterleaveFill: return {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33};
    case kWideDotFill: return {0x80, 0, 0, 0, 0x08, 0, 0, 0};
    case kCloseDotFill: return {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0};
    default: return {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  }
}

}  // namespace detail

using detail::state;

// A style out of range leaves the current fill as it was. This works before graphics start, but
// initGraph then puts the default fill back.
void setFillStyle(int pattern, int colour) {
  detail::GraphState& s = state();
  if (pattern < kEmptyFill || pattern > kUserFill) {
    s.error = kError;
    return;
  }
  s.fill = {pattern, colour & 0x0F};
  s.fillPattern = pattern == kUserFill ? s.userPattern : detail::standardPattern(pattern);
}

void setFillPattern(const FillPattern& pattern, int colour) {
  detail::GraphState& s = state();
  // Kept apart from the pattern in use, so that setFillStyle(kUserFill, …) can bring it back after
  // a standard style.
  s.userPattern = pattern;
  s.fill = {kUserFill, colour & 0x0F};
  s.fillPattern = pattern;
}

FillSettings getFillSettings() { return state().fill; }
// This is the last user pattern, even while a standard style is in use.
FillPattern getFillPattern() { return state().userPattern; }

// The bar is always copied to the screen, whatever setWriteMode chose. Corners may come in any
// order.
void bar(int x1, int y1, int x2, int y2) {
  if (!detail::ready()) return;
  const detail::GraphState& s = state();
  x1 = detail::clampCoordinate(x1);
  x2 = detail::clampCoordinate(x2);
  y1 = detail::clampCoordinate(y1);
  y2 = detail::clampCoordinate(y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, s.width - 1);
  y2 = std::min(y2, s.height - 1);
  if (x1 > x2 || y1 > y2) return;

  const int firstByte = x1 / 8, lastByte = x2 / 8;
  // For x1 = 10 the left mask is FFh >> 2 = 3Fh, and for x2 = 12 the right mask is F8h. Both fall
  // in byte 1, so edgeMask combines them to 38h, pixels 10 to 12.
  const auto leftEdge = static_cast<uint8_t>(0xFF >> (x1 & 7));
  const auto rightEdge = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
  const auto edgeMask = [&](int byte) {
    uint8_t m = 0xFF;
    if (byte == firstByte) m &= leftEdge;
    if (byte == lastByte) m &= rightEdge;
    return m;
  };

  // Set bits in the fill colour, then clear bits in the background colour.
  detail::PlaneWriter w(detail::PlaneWriter::Function::Copy);
  // The writer holds one colour at a time, hence two passes; the second inverts the row, so each
  // pixel is written in just one of them.
  for (const bool setBits : {true, false}) {
    w.setColour(setBits ? s.fill.colour : getBkColor());
    for (int y = y1; y <= y2; ++y) {
      const uint8_t row = s.fillPattern[static_cast<size_t>(y & 7)];
      const auto bits = static_cast<uint8_t>(setBits ? row : ~row);
      // A solid row has nothing left for the background pass.
      if (bits == 0) continue;
      const uint32_t start = detail::byteOffset(s, 0, y);
      const auto maskAt = [&](int byte) {
        const auto mask = static_cast<uint8_t>(bits & edgeMask(byte));
        if (mask != 0) w.write(start + static_cast<uint32_t>(byte), mask);
      };
      maskAt(firstByte);
      // One byte has already had both edge masks; going on would make `inner` 0 - 1, which wraps
      // to a huge unsigned count.
      if (lastByte == firstByte) continue;
      // The bytes between the edges: whole, or the pattern byte.
      const auto inner = static_cast<uint32_t>(lastByte - firstByte - 1);
      // writeBytes fills whole bytes and knows no pattern, so it suits only FFh.
      if (bits == 0xFF) {
        w.writeBytes(start + static_cast<uint32_t>(firstByte + 1), inner);
      } else {
        for (int byte = firstByte + 1; byte < lastByte; ++byte) w.write(start + static_cast<uint32_t>(byte), bits);
      }
      maskAt(lastByte);
    }
  }
  w.finish();
}

}  // namespace kv9::graph
