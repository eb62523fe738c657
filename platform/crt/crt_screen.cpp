// The screen primitives of the text-screen library: the BIOS cursor, one
// cell written straight into text video memory or through INT 10h, and
// clearing and scrolling through INT 10h.
#include <algorithm>

#include "platform/crt/crt_state.h"
#include "platform/pc.h"

namespace kv9::crt::detail {
namespace {

uint8_t activePage() { return pc::peek(0x0040, 0x0062); }

uint16_t corners(int x, int y) { return pc::Registers::word(static_cast<uint8_t>(y), static_cast<uint8_t>(x)); }

}  // namespace

Cell cursorInWindow() {
  const CrtState& s = state();
  pc::Registers r;
  r.ax = 0x0300;
  r.setBh(activePage());
  pc::intr(0x10, r);
  return {std::clamp<int>(r.dl(), s.left, s.right), std::clamp<int>(r.dh(), s.top, s.bottom)};
}

void setCursor(Cell cell) {
  pc::Registers r;
  r.ax = 0x0200;
  r.setBh(activePage());
  r.dx = corners(cell.x, cell.y);
  pc::intr(0x10, r);
}

void putCell(Cell cell, uint8_t ch, uint8_t attribute) {
  const CrtState& s = state();
  if (s.directVideo) {
    // The colour text screen at B800h, the monochrome one at B000h; the
    // active page starts where the BIOS says.
    const uint16_t segment = s.lastMode == 7 ? 0xB000 : 0xB800;
    const uint32_t offset = pc::peekWord(0x0040, 0x004E) + 2u * (uint32_t(cell.y) * s.screenColumns + cell.x);
    if (offset > 0x7FFE) return;  // beyond the text memory
    pc::poke(segment, static_cast<uint16_t>(offset), ch);
    pc::poke(segment, static_cast<uint16_t>(offset + 1), attribute);
    return;
  }
  setCursor(cell);
  pc::Registers r;
  r.ax = pc::Registers::word(0x09, ch);
  r.setBh(activePage());
  r.setBl(attribute);
  r.cx = 1;
  pc::intr(0x10, r);
}

void clearCells(int left, int top, int right, int bottom, uint8_t attribute) {
  pc::Registers r;
  r.ax = 0x0600;  // zero lines: clear the whole rectangle
  r.setBh(attribute);
  r.cx = corners(left, top);
  r.dx = corners(right, bottom);
  pc::intr(0x10, r);
}

void scrollWindowUp(uint8_t attribute) {
  const CrtState& s = state();
  pc::Registers r;
  r.ax = 0x0601;
  r.setBh(attribute);
  r.cx = corners(s.left, s.top);
  r.dx = corners(s.right, s.bottom);
  pc::intr(0x10, r);
}

}  // namespace kv9::crt::detail
