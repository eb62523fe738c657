// Cursor, display pages, scrolling and character output of the video BIOS.
#include <algorithm>

#include "platform/bios/video_bios.h"

namespace kv9::pc {

// Sends a CRTC value to the card in use: the VGA state if vga_ is set, otherwise the Hercules
// state. An index beyond that card's registers is dropped, so callers need not know which card it
// is.
void VideoBios::setCrtc(uint8_t index, uint8_t value) {
  if (vga_) {
    if (index < VgaState::kCrtcRegs) vga_->state().crtc[index] = value;
  } else if (index < HerculesState::kCrtcRegs) {
    hercules_->state().crtc[index] = value;
  }
}

void VideoBios::setCursorShape(uint8_t start, uint8_t end) {
  // The BIOS data keeps the shape as the caller gave it; only the CRTC registers get the scaled
  // lines.
  bios_.setWord(bda::kCursorShape, Registers::word(start, end));
  uint8_t first = start & 0x1F;
  uint8_t last = end & 0x1F;
  const ModeInfo m = currentMode();
  // A VGA scales the eight-line shapes of the CGA to its taller cells.
  if (isVga() && m.layout == ScreenLayout::Text && m.charHeight > 8 && first <= 7 && last <= 7) {
    const auto scale = [&m](uint8_t line) { return static_cast<uint8_t>(line < 4 ? line : line + m.charHeight - 9); };
    first = scale(first);
    last = scale(last);
  }
  // Bit 5 of the start register turns the cursor off. The 1Fh mask removed it from first, so it is
  // put back here.
  setCrtc(crtc::kCursorStart, static_cast<uint8_t>(first | (start & 0x20)));
  setCrtc(crtc::kCursorEnd, last);
}

// Each page has its own stored cursor, so a hidden page's position can change without moving the
// one on screen. Pages above 7 are ignored.
void VideoBios::setCursor(uint8_t page, uint8_t column, uint8_t row) {
  if (page > 7) return;
  bios_.setCursor(page, {column, row});
  if (page == activePage()) updateCrtcCursor();
}

void VideoBios::updateCrtcCursor() {
  const ModeInfo m = currentMode();
  if (m.layout != ScreenLayout::Text) return;
  const BiosData::Cursor c = bios_.cursor(activePage());
  // The CRTC counts cells, not bytes, hence the halved page start. With a page start of 1000h and
  // 80 columns, row 2, column 5 gives 800h + 165 = 8A5h.
  const uint16_t address = static_cast<uint16_t>(pageStart(m, activePage()) / 2 + c.row * m.columns + c.column);
  setCrtc(crtc::kCursorHigh, static_cast<uint8_t>(address >> 8));
  setCrtc(crtc::kCursorLow, static_cast<uint8_t>(address & 0xFF));
}

void VideoBios::setActivePage(uint8_t page) {
  const ModeInfo m = currentMode();
  if (page >= m.pages) return;
  const uint16_t start = pageStart(m, page);
  bios_.setByte(bda::kActivePage, page);
  bios_.setWord(bda::kPageStart, start);
  // Text modes address the CRTC in words, the planar modes in bytes.
  const uint16_t address = m.layout == ScreenLayout::Text ? static_cast<uint16_t>(start / 2) : start;
  setCrtc(crtc::kStartHigh, static_cast<uint8_t>(address >> 8));
  setCrtc(crtc::kStartLow, static_cast<uint8_t>(address & 0xFF));
  // Has to come after the new page number is stored, because it looks up the active page again to
  // find its cursor.
  updateCrtcCursor();
}

uint32_t VideoBios::cellOffset(const ModeInfo& m, uint8_t page, uint16_t column, uint16_t row) {
  return pageStart(m, page) + 2u * (uint32_t{row} * m.columns + column);
}

// Text cells: on the VGA character bytes sit in plane 0 and attributes in
// plane 1 at the even addresses; on the Hercules card they alternate.
uint8_t& VideoBios::cellChar(uint32_t offset) {
  // The mask forces an even address and wraps at the end of the plane. The result is a reference
  // into video memory, so callers both read and write through it.
  if (vga_) return vga_->state().planes[0][offset & 0xFFFE];
  return hercules_->state().memory[offset & 0x7FFE];
}

uint8_t& VideoBios::cellAttr(uint32_t offset) {
  if (vga_) return vga_->state().planes[1][offset & 0xFFFE];
  return hercules_->state().memory[(offset & 0x7FFE) + 1];
}

// A row's cells lie at consecutive even offsets: the loops take the card's
// layout once per row instead of once per cell, and wrap as cellChar does.
void VideoBios::copyCells(uint32_t to, uint32_t from, int count) {
  // Copies in ascending order with no care for overlap. That suits scroll, which copies between
  // different rows.
  if (vga_) {
    auto& chars = vga_->state().planes[0];
    auto& attrs = vga_->state().planes[1];
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
      const uint32_t src = (from + 2 * i) & 0xFFFE, dst = (to + 2 * i) & 0xFFFE;
      chars[dst] = chars[src];
      attrs[dst] = attrs[src];
    }
    return;
  }
  auto& memory = hercules_->state().memory;
  for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
    const uint32_t src = (from + 2 * i) & 0x7FFE, dst = (to + 2 * i) & 0x7FFE;
    memory[dst] = memory[src];
    memory[dst + 1] = memory[src + 1];
  }
}

// The count is converted to unsigned, so it must not be negative; scroll makes sure of that by
// returning early when left is beyond right.
void VideoBios::fillCells(uint32_t offset, int count, uint8_t ch, uint8_t attribute) {
  if (vga_) {
    auto& chars = vga_->state().planes[0];
    auto& attrs = vga_->state().planes[1];
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
      const uint32_t at = (offset + 2 * i) & 0xFFFE;
      chars[at] = ch;
      attrs[at] = attribute;
    }
    return;
  }
  auto& memory = hercules_->state().memory;
  for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
    const uint32_t at = (offset + 2 * i) & 0x7FFE;
    memory[at] = ch;
    memory[at + 1] = attribute;
  }
}

// Scrolls a window of the active page, in text cells or pixel rows according to the layout. The
// corners are inclusive; bottom and right are clipped to the screen, and a window that is then
// empty is left alone.
void VideoBios::scroll(bool up, uint8_t lines, uint8_t fill, uint8_t top, uint8_t left, uint8_t bottom,
                       uint8_t right) {
  const ModeInfo m = currentMode();
  bottom = static_cast<uint8_t>(std::min<int>(bottom, m.rows - 1));
  right = static_cast<uint8_t>(std::min<int>(right, m.columns - 1));
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // A shift of the full height makes the move loops below run zero times, so the whole window is
  // only cleared.
  const int shift = (lines == 0 || lines >= height) ? height : lines;
  const uint8_t page = activePage();

  const auto moveRow = [&](int from, int to) {
    if (m.layout == ScreenLayout::Text) {
      copyCells(cellOffset(m, page, left, static_cast<uint16_t>(to)), cellOffset(m, page, left, static_cast<uint16_t>(from)),
                right - left + 1);
    } else {
      for (int line = 0; line < m.charHeight; ++line)
        copyPixelRow(m, from * m.charHeight + line, to * m.charHeight + line, left * 8, right * 8 + 7);
    }
  };
  const auto clearRow = [&](int row) {
    if (m.layout == ScreenLayout::Text) {
      fillCells(cellOffset(m, page, left, static_cast<uint16_t>(row)), right - left + 1, ' ', fill);
    } else {
      for (int line = 0; line < m.charHeight; ++line)
        fillPixelRow(m, row * m.charHeight + line, left * 8, right * 8 + 7, fill);
    }
  };

  if (up) {
    // Rows are moved starting from the edge they scroll towards, so that each is read before it is
    // overwritten. Scrolling rows 0-24 up by 1 moves row 1 to 0 first and row 24 to 23 last, then
    // clears row 24.
    for (int row = top; row + shift <= bottom; ++row) moveRow(row + shift, row);
    for (int row = bottom - shift + 1; row <= bottom; ++row) clearRow(row);
  } else {
    for (int row = bottom; row - shift >= top; --row) moveRow(row - shift, row);
    for (int row = top; row < top + shift; ++row) clearRow(row);
  }
}

// Writes a run of one character from the page's cursor, which does not move. Without
// withAttribute, text cells keep their attributes; graphics modes use the attribute in either
// case.
void VideoBios::writeChars(uint8_t page, uint8_t ch, uint8_t attribute, uint16_t count, bool withAttribute) {
  const ModeInfo m = currentMode();
  if (page >= m.pages) return;
  const BiosData::Cursor c = bios_.cursor(page);
  // The run continues on the following rows and stops at the end of the screen.
  const int cells = m.columns * m.rows;
  // A linear cell number makes the row wrap a simple division. On 80 × 25, a run of 5 from row 24,
  // column 78 starts at 1998 and stops after two cells.
  int position = c.row * m.columns + c.column;
  for (int i = 0; i < count && position < cells; ++i, ++position) {
    const auto column = static_cast<uint16_t>(position % m.columns);
    const auto row = static_cast<uint16_t>(position / m.columns);
    if (m.layout == ScreenLayout::Text) {
      const uint32_t offset = cellOffset(m, page, column, row);
      cellChar(offset) = ch;
      if (withAttribute) cellAttr(offset) = attribute;
    } else {
      drawGlyph(page, column, row, ch, attribute);
    }
  }
}

// Graphics modes and pages out of range give AX = 0; no attempt is made to recognise a drawn
// character.
void VideoBios::readCharAttr(Registers& r) {
  const ModeInfo m = currentMode();
  if (m.layout != ScreenLayout::Text || r.bh() >= m.pages) {
    r.ax = 0;
    return;
  }
  const BiosData::Cursor c = bios_.cursor(r.bh());
  const uint32_t offset = cellOffset(m, r.bh(), c.column, c.row);
  r.setAl(cellChar(offset));
  r.setAh(cellAttr(offset));
}

void VideoBios::teletype(uint8_t ch, uint8_t colour) {
  const ModeInfo m = currentMode();
  const uint8_t page = activePage();
  const BiosData::Cursor c = bios_.cursor(page);
  // The stored cursor may lie outside the current mode's screen, so it is brought inside before a
  // cell is addressed.
  int column = std::min<int>(c.column, m.columns - 1);
  int row = std::min<int>(c.row, m.rows - 1);
  switch (ch) {
    case 0x07: break;  // the bell: nothing to show
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0A: ++row; break;
    case 0x0D: column = 0; break;
    default:
      if (m.layout == ScreenLayout::Text) cellChar(cellOffset(m, page, static_cast<uint16_t>(column), static_cast<uint16_t>(row))) = ch;
      else drawGlyph(page, static_cast<uint16_t>(column), static_cast<uint16_t>(row), ch, colour);
      // Wraps as soon as the last column is written, so the stored cursor never stays past the
      // right edge. The row may now equal m.rows, which the check below handles.
      if (++column >= m.columns) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row >= m.rows) {
    // The new bottom row takes the attribute of the row it scrolled up.
    const uint8_t fill = m.layout == ScreenLayout::Text
                             ? cellAttr(cellOffset(m, page, static_cast<uint16_t>(column), static_cast<uint16_t>(m.rows - 1)))
                             : 0;
    // The fill attribute is read before this call because the scroll replaces the bottom row.
    scroll(true, 1, fill, 0, 0, static_cast<uint8_t>(m.rows - 1), static_cast<uint8_t>(m.columns - 1));
    row = m.rows - 1;
  }
  // Every path ends here, the bell included, so both the stored position and the CRTC cursor
  // follow the output.
  setCursor(page, static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

}  // namespace kv9::pc
