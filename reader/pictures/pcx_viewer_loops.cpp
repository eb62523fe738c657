/*
 * Drives the decoder down the picture for the four kinds of screen. Each loop cuts the height,
 * then hands line numbers to DecodePcxLine, which feeds CurrentSink and flushes before it returns.
 * Mode, palette and sink must be set up beforehand.
 */
#include "reader/pictures/pcx_viewer_loops.h"

#include <algorithm>
#include <cstdint>

#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/pictures/pcx_viewer_decode.h"
#include "reader/pictures/pcx_viewer_sinks.h"
#include "reader/pictures/pcx_viewer_state.h"

namespace kv9::reader::pcx_viewer {
namespace {

constexpr int32_t kHerculesLines = 348;

// Ymax − Ymin, at most `limit`; Ymax in the header copy follows the cut.
// A header whose Ymax lies below Ymin gives a negative height: no lines.
int32_t ClampedHeight(int32_t limit) {
  int32_t height = int32_t{Ymax()} - int32_t{Ymin()};
  // With Ymin 10, Ymax 500 and limit 200, the difference 490 becomes 200 and Ymax becomes 210.
  if (height > limit) {
    height = limit;
    SetHeaderWord(field::kYmax, static_cast<uint16_t>(Ymin() + limit));
  }
  return height;
}

void SelectPlane(uint8_t plane) {
  pc::portOut(0x3C4, 0x02);
  pc::portOut(0x3C5, static_cast<uint8_t>(1 << plane));
}

}  // namespace

void Vga256Loop() {
  const int32_t height = ClampedHeight(200);
  for (int32_t y = Ymin(); y <= height; ++y) DecodePcxLine(static_cast<uint16_t>(y));
}

void PlanarLoop() {
  const int32_t height = ClampedHeight(ScreenLines);
  int32_t y = 1;
  uint8_t plane = 0;
  while (height >= y) {
    // The decode flushes its bytes before it returns, so they reach video memory while this plane
    // is still the one selected.
    SelectPlane(plane);
    DecodePcxLine(static_cast<uint16_t>(y));
    if (++plane == 4) {
      plane = 0;
      ++y;
    }
  }
  pc::portOut(0x3C5, 0x0F);  // all planes again
}

void Hercules256Loop() {
  const int32_t height = ClampedHeight(kHerculesLines);
  for (int32_t y = 1; y <= height; ++y) DecodePcxLine(static_cast<uint16_t>(y));
}

void Hercules16Loop() {
  const int32_t height = ClampedHeight(kHerculesLines);
  const std::span<uint8_t> pixels = PixelBytes;
  const int last = std::min(PixelLineSize - 1, 719);
  int32_t y = 1;
  while (height >= y) {
    // PlaneAccumulator only ORs bits in, so the last line's indices must be cleared first.
    std::fill(pixels.begin(), pixels.end(), 0);
    for (CurrentPlane = 0; CurrentPlane < 4; ++CurrentPlane) DecodePcxLine(static_cast<uint16_t>(y));
    ++y;
    DitheredRow(static_cast<uint16_t>(y), pixels.first(static_cast<size_t>(last + 1)));
    Screen.flush();
  }
  // SetHerculesBrightness allocated this buffer; the span is emptied too, so it cannot point at
  // freed heap.
  rtl::freeMem(PixelLine, PixelLineSize);
  PixelBytes = {};
}

}  // namespace kv9::reader::pcx_viewer
