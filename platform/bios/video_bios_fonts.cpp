// Function 11h: text and graphics fonts.
#include <algorithm>

#include "platform/bios/video_bios.h"
#include "platform/bios/video_bios_tables.h"

namespace kv9::pc {
namespace {

// Plane 2 offset of character generator block n (0-7): the low two bits
// step by 16 KiB, the third by 8 KiB.
uint32_t blockOffset(uint8_t block) { return ((block & 3u) << 14) | (((block >> 2) & 1u) << 13); }

}  // namespace

// Function 11h, chosen by AL. Values 0xh load a text font and leave the screen's layout alone,
// while the same loads with bit 4 set also refit the rows through setCharHeight(). Text loads are
// skipped on a graphics screen, where plane 2 holds pixels. Values 2xh set up graphics text, and
// 30h reports fonts.
void VideoBios::fonts(Registers& r) {
  const bool text = currentMode().layout == ScreenLayout::Text;
  const uint8_t function = r.al();
  switch (function) {
    case 0x00:
    case 0x10:
      // A height of zero would load no rows, and setCharHeight() would then turn it into one-line
      // cells.
      if (!text || r.bh() == 0) break;
      loadTextFontFromMemory(FarPtr{r.es, r.bp}, r.bh(), r.bl(), r.dx, r.cx);
      if (function == 0x10) setCharHeight(r.bh());
      break;
    case 0x01:
    case 0x11:
    case 0x02:
    case 0x12:
    case 0x04:
    case 0x14: {
      if (!text) break;
      // The low digit picks the ROM font: 1 is 8 × 14, 2 is 8 × 8 and 4 is 8 × 16. So 12h loads
      // the 8 × 8 set and refits the screen to it.
      const int rom = function & 0x0F;
      const std::span<const uint8_t> glyphs = rom == 1 ? fonts_.font8x14 : rom == 2 ? fonts_.font8x8 : fonts_.font8x16;
      const int height = rom == 1 ? 14 : rom == 2 ? 8 : 16;
      loadTextFont(glyphs, height, r.bl(), 0, 256);
      if (function & 0x10) setCharHeight(static_cast<uint8_t>(height));
      break;
    }
    case 0x03: vga_->state().sequencer[seq::kCharMap] = r.bl() & 0x3F; break;
    case 0x20: machine_.setVector(0x1F, FarPtr{r.es, r.bp}); break;
    case 0x21:
    case 0x22:
    case 0x23:
    case 0x24: {
      // Graphics text: INT 43h points at the glyphs; BL gives the rows (0: DL).
      uint16_t height = r.cx;
      FarPtr font{r.es, r.bp};
      // Function 21h brings its own font in ES:BP with its height in CX; the other three use the
      // ROM fonts.
      if (function != 0x21) {
        height = function == 0x22 ? 14 : function == 0x23 ? 8 : 16;
        font = FarPtr{kVideoRomSegment, function == 0x22 ? kRomFont8x14 : function == 0x23 ? kRomFont8x8 : kRomFont8x16};
      }
      // Checked before anything is stored, so a bad height leaves the vector and the data area as
      // they were.
      if (height == 0 || height > 32) break;
      const int rows = r.bl() == 0 ? r.dl() : r.bl() == 1 ? 14 : r.bl() == 2 ? 25 : 43;
      machine_.setVector(0x43, font);
      bios_.setWord(bda::kCharHeight, height);
      // The field holds rows less one; the lower limit keeps a count of 0 from wrapping to 255.
      bios_.setByte(bda::kRows, static_cast<uint8_t>(std::max(rows, 1) - 1));
      break;
    }
    case 0x30: fontInfo(r); break;
    default: break;
  }
}

// Glyph cells lie 32 bytes apart in plane 2 whatever the font's height: 'A' of the 8 × 16 set is
// read from 65 × 16 = 1040 and lands at 65 × 32 = 2080 in block 0. Loading stops after character
// 255, so it cannot run past the block. Cell rows below the font's height keep their old contents.
void VideoBios::loadTextFont(std::span<const uint8_t> glyphs, int bytesPerGlyph, uint8_t block, uint16_t first,
                             uint16_t count) {
  const std::span<uint8_t> plane = vga_->state().planes[2];
  const uint32_t base = blockOffset(block);
  const auto rows = static_cast<size_t>(std::min(bytesPerGlyph, 32));
  // Glyph by glyph as blocks: its rows as far as the font has them, zeros after.
  for (uint32_t i = 0; i < count && first + i < 256; ++i) {
    const std::span<uint8_t> cell = plane.subspan(base + (first + i) * 32, rows);
    const size_t start = i * static_cast<size_t>(bytesPerGlyph);
    // Past the end of the font there is nothing to copy and the glyph becomes blank. The source
    // then starts at 0, because subspan() must not start beyond the end.
    const size_t have = start < glyphs.size() ? std::min(rows, glyphs.size() - start) : 0;
    const std::span<const uint8_t> source = glyphs.subspan(have > 0 ? start : 0, have);
    std::copy(source.begin(), source.end(), cell.begin());
    std::fill(cell.begin() + static_cast<std::ptrdiff_t>(have), cell.end(), uint8_t{0});
  }
}

// Like loadTextFont(), but the glyphs come from the program's memory, so there is no known end to
// stop at. A glyph taller than 32 rows is cut, yet the step between glyphs stays at its full size.
void VideoBios::loadTextFontFromMemory(FarPtr table, int bytesPerGlyph, uint8_t block, uint16_t first,
                                       uint16_t count) {
  auto& plane = vga_->state().planes[2];
  Memory& memory = machine_.memory();
  const uint32_t base = blockOffset(block);
  const int rows = std::min(bytesPerGlyph, 32);
  for (uint32_t i = 0; i < count && first + i < 256; ++i)
    for (int row = 0; row < rows; ++row)
      plane[base + (first + i) * 32 + static_cast<uint32_t>(row)] =
          memory.read8(table.linear() + i * static_cast<uint32_t>(bytesPerGlyph) + static_cast<uint32_t>(row));
}

// Refits the text screen to a new cell height without a mode set. With 400 scan lines and height 8
// it gives 50 rows, a display end of 399 and a page of 8000 bytes, rounded up to 8192.
// currentMode() reads the new rows and height from the data area afterwards.
void VideoBios::setCharHeight(uint8_t height) {
  height = std::clamp<uint8_t>(height, 1, 32);
  const ModeInfo m = currentMode();
  const auto table = modeTable(m.mode, isEga());
  const int scanLines = table ? table->info.scanLines : 400;
  const int rows = std::max(scanLines / height, 1);
  const int displayEnd = rows * height - 1;
  VgaState& s = vga_->state();
  // The top three bits of this register are not part of the cell height and must survive.
  s.crtc[crtc::kMaxScanLine] = static_cast<uint8_t>((s.crtc[crtc::kMaxScanLine] & 0xE0) | (height - 1));
  s.crtc[crtc::kVerticalDisplayEnd] = static_cast<uint8_t>(displayEnd & 0xFF);
  uint8_t& overflow = s.crtc[crtc::kOverflow];
  // Bits 8 and 9 of the display end live in bits 1 and 6 of the overflow register: 399 is 18Fh, so
  // bit 1 is set and bit 6 is clear.
  overflow = static_cast<uint8_t>((overflow & ~0x42) | ((displayEnd >> 7) & 0x02) | ((displayEnd >> 3) & 0x40));
  s.crtc[crtc::kCursorStart] = static_cast<uint8_t>(std::max(height - 3, 0));
  s.crtc[crtc::kCursorEnd] = static_cast<uint8_t>(std::max(height - 2, 0));
  bios_.setByte(bda::kRows, static_cast<uint8_t>(rows - 1));
  bios_.setWord(bda::kCharHeight, height);
  bios_.setWord(bda::kPageSize, static_cast<uint16_t>((rows * m.columns * 2 + 0xFF) & ~0xFF));
}

// BH picks the pointer returned in ES:BP. Values 0 and 1 read the live vectors, which a program
// may have pointed at its own font. CX and DL describe the screen in use, not the font asked for.
void VideoBios::fontInfo(Registers& r) {
  FarPtr p;
  switch (r.bh()) {
    case 0: p = machine_.vector(0x1F); break;
    case 1: p = machine_.vector(0x43); break;
    case 2: p = {kVideoRomSegment, kRomFont8x14}; break;
    case 3: p = {kVideoRomSegment, kRomFont8x8}; break;
    case 4: p = {kVideoRomSegment, static_cast<uint16_t>(kRomFont8x8 + 128 * 8)}; break;
    case 6: p = {kVideoRomSegment, kRomFont8x16}; break;
    default: p = {kVideoRomSegment, kRomNoAlternates}; break;  // 9-dot alternates: none
  }
  r.es = p.segment;
  r.bp = p.offset;
  r.cx = bios_.word(bda::kCharHeight);
  r.setDl(bios_.byte(bda::kRows));
}

}  // namespace kv9::pc
