#pragma once
// The graphics library's module state (inside the library only).

#include <cstdint>

#include "platform/graph/graph.h"

namespace kv9::graph::detail {

struct GraphState {
  bool driverRegistered = false;
  bool initialised = false;
  int error = kOk;
  uint8_t textModeAtStart = 3;  // restored by closeGraph

  // The mode in use.
  int width = 640, height = 480;
  uint32_t pageSize = 38400;  // bytes of one screen in each plane
  int activePage = 0, visualPage = 0;

  int colour = 15;
  FillSettings fill;
  FillPattern fillPattern{};
  FillPattern userPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int writeMode = kCopyPut;
  TextSettings text;
};

GraphState& state();

// True when graphics is started; otherwise notes kNoInitGraph.
bool ready();

// The plane offset of the active page's byte for pixel (x, y), in 0-FFFFh.
inline uint32_t byteOffset(const GraphState& s, int x, int y) {
  const uint32_t page = static_cast<uint32_t>(s.activePage) * s.pageSize;
  return (page + static_cast<uint32_t>(y) * (static_cast<uint32_t>(s.width) / 8) + static_cast<uint32_t>(x) / 8) &
         0xFFFF;
}

// Coordinates as a 16-bit program passes them.
inline int clampCoordinate(int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }

// The pattern of a standard fill style.
FillPattern standardPattern(int style);

}  // namespace kv9::graph::detail
