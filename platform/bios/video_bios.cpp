/*
 * Dispatches INT 10h calls by AH and keeps the BIOS data area as the record of the screen's state.
 * install() puts the fonts in ROM, sets the font vectors and registers the service. On a VGA or
 * EGA, currentMode() rebuilds the layout from the data area whenever it is asked, so a mode set or
 * font load counts from the next call on. After a service call the data area is copied to the
 * shared device block, from which restoreBiosData() can bring it back.
 */
#include "platform/bios/video_bios.h"

#include <algorithm>

#include "platform/bios/video_bios_tables.h"

namespace kv9::pc {

VideoBios::VideoBios(Machine& machine, Vga* vga, Hercules* hercules, const BiosFonts& fonts)
    : machine_(machine), vga_(vga), hercules_(hercules), bios_(machine.memory()), fonts_(fonts) {}

void VideoBios::install() {
  // The fonts go into the video ROM, where font information points.
  const auto rom = machine_.memory().rom();
  // The limit keeps a font inside its own stretch of ROM: 4096 bytes from 1000h end just where the
  // 8 × 14 font starts at 2000h. A shorter font leaves the rest of its stretch as it was.
  const auto place = [&rom](uint16_t offset, std::span<const uint8_t> glyphs, size_t size) {
    const size_t n = std::min(glyphs.size(), size);
    std::copy_n(glyphs.begin(), n, rom.begin() + offset);
  };
  place(kRomFont8x16, fonts_.font8x16, 4096);
  place(kRomFont8x14, fonts_.font8x14, 3584);
  place(kRomFont8x8, fonts_.font8x8, 2048);
  rom[kRomNoAlternates] = 0;
  // The upper half of the 8 × 8 set serves CGA-style graphics text (INT 1Fh).
  machine_.setVector(0x1F, FarPtr{kVideoRomSegment, static_cast<uint16_t>(kRomFont8x8 + 128 * 8)});
  machine_.setVector(0x43, FarPtr{kVideoRomSegment, kRomFont8x8});
  // The copy comes after the handler so that it holds the changes of this very call.
  machine_.installService(0x10, [this](Registers& r) {
    handle(r);
    saveBiosData();
  });
}

// Takes the fixed facts from the mode table and the text size from the BIOS data area. Programs
// can write that area too, so the values are clamped before cell arithmetic uses them. A Hercules
// card has one fixed answer, and a mode missing from the table leaves the defaults of ModeInfo.
ModeInfo VideoBios::currentMode() const {
  const uint8_t mode = bios_.byte(bda::kVideoMode);
  ModeInfo m;
  if (hercules_) {
    m.mode = 7;
    m.charHeight = 14;
    m.scanLines = 350;
    m.pageSize = 0x1000;
    return m;
  }
  if (const auto table = modeTable(mode, isEga())) m = table->info;
  if (m.layout == ScreenLayout::Text) {
    // Loading a font changes the character height and the number of rows.
    m.charHeight = static_cast<uint8_t>(std::clamp<int>(bios_.byte(bda::kCharHeight), 1, 32));
    // The field holds the rows less one: 24 means 25 rows.
    m.rows = static_cast<uint16_t>(std::clamp<int>(bios_.byte(bda::kRows) + 1, 1, 60));
    m.columns = static_cast<uint16_t>(std::clamp<int>(bios_.word(bda::kColumns), 1, 132));
  }
  return m;
}

void VideoBios::handle(Registers& r) {
  switch (r.ah()) {
    // Bit 7 of AL asks to keep video memory: 83h sets mode 03h without clearing the screen.
    case 0x00: setMode(r.al() & 0x7F, (r.al() & 0x80) == 0); break;
    case 0x01: setCursorShape(r.ch(), r.cl()); break;
    case 0x02: setCursor(r.bh(), r.dl(), r.dh()); break;
    case 0x03: {
      const BiosData::Cursor c = bios_.cursor(r.bh());
      // The position belongs to the page in BH, but the shape is one for all pages.
      r.setDl(c.column);
      r.setDh(c.row);
      r.cx = bios_.word(bda::kCursorShape);
      break;
    }
    case 0x05: setActivePage(r.al()); break;
    case 0x06:
    case 0x07: scroll(r.ah() == 0x06, r.al(), r.bh(), r.ch(), r.cl(), r.dh(), r.dl()); break;
    case 0x08: readCharAttr(r); break;
    case 0x09:
    case 0x0A: writeChars(r.bh(), r.al(), r.bl(), r.cx, r.ah() == 0x09); break;
    case 0x0C:
      // In text modes the planes hold characters, attributes and fonts, which a pixel write would
      // damage, so the pixel functions do nothing there.
      if (currentMode().layout != ScreenLayout::Text) putPixel(r.bh(), r.cx, r.dx, r.al());
      break;
    case 0x0D:
      if (currentMode().layout != ScreenLayout::Text) r.setAl(getPixel(r.bh(), r.cx, r.dx));
      break;
    case 0x0E: teletype(r.al(), r.bl()); break;
    case 0x0F:
      // Bit 7 reports that the last mode set kept memory, so mode 03h set as 83h reads back as
      // 83h.
      r.setAl(static_cast<uint8_t>(bios_.byte(bda::kVideoMode) | (bios_.byte(bda::kEgaInfo) & 0x80)));
      r.setAh(static_cast<uint8_t>(bios_.word(bda::kColumns)));
      r.setBh(activePage());
      break;
    case 0x10:
      if (vga_) palette(r);
      break;
    case 0x11:
      if (vga_) fonts(r);
      break;
    case 0x12:
      if (vga_ && r.bl() == 0x10) {
        r.setBh(0x00);  // colour display
        r.setBl(0x03);  // 256 KiB
        r.setCh(0x00);  // feature bits
        r.setCl(bios_.byte(bda::kEgaSwitches) & 0x0F);
      }
      break;
    case 0x1A:
      // AL = 1Ah in the answer tells a program that the function exists. On other adapters AL
      // comes back unchanged.
      if (isVga() && r.al() == 0x00) {
        r.setAl(0x1A);
        r.bx = 0x0008;  // VGA with a colour display, no second display
      }
      break;
    default: break;  // functions this BIOS lacks leave the registers as they were
  }
}

void VideoBios::saveBiosData() {
  // After every call, so the two stretches of the BIOS data area go as
  // blocks, straight from conventional memory where they lie.
  VgaState& s = machine_.devices().vga;
  const std::span<const uint8_t> memory = machine_.memory().conventional();
  const auto save = [&memory](uint32_t from, std::span<uint8_t> to) {
    const std::span<const uint8_t> stretch = memory.subspan(from, to.size());
    std::copy(stretch.begin(), stretch.end(), to.begin());
  };
  save(bda::kBase + bda::kVideoMode, s.biosVideoData);
  save(bda::kBase + bda::kRows, s.biosEgaData);
  // VideoHardware looks at this flag to choose between restoring the screen's data and setting a
  // first mode.
  s.biosDataValid = true;
}

// Writes the data area only, not the adapter's registers or planes. It does not look at
// biosDataValid, so the caller must check that a copy exists.
void VideoBios::restoreBiosData() {
  const VgaState& s = machine_.devices().vga;
  for (size_t i = 0; i < s.biosVideoData.size(); ++i)
    bios_.setByte(static_cast<uint16_t>(bda::kVideoMode + i), s.biosVideoData[i]);
  for (size_t i = 0; i < s.biosEgaData.size(); ++i)
    bios_.setByte(static_cast<uint16_t>(bda::kRows + i), s.biosEgaData[i]);
}

}  // namespace kv9::pc
