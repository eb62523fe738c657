// Function 00h: setting a video mode.
#include <algorithm>

#include "platform/bios/video_bios.h"
#include "platform/bios/video_bios_tables.h"

namespace kv9::pc {

// Returns false, with nothing changed, for a mode the adapter does not have.
bool VideoBios::setMode(uint8_t mode, bool clearMemory) {
  if (hercules_) {
    // A monochrome card has one text mode; every text mode request gets it.
    if (mode != 0x02 && mode != 0x03 && mode != 0x07) return false;
    setHerculesText(clearMemory);
    return true;
  }
  return setVgaMode(mode, clearMemory);
}

// Loads the complete register set from the mode table, then the palette, the planes, the BIOS data
// area and the font. The table is looked up first, so an unknown mode leaves the screen untouched.
// The font is loaded even when memory is to be kept.
bool VideoBios::setVgaMode(uint8_t mode, bool clearMemory) {
  const auto table = modeTable(mode, isEga());
  if (!table) return false;
  const ModeInfo& info = table->info;
  const ModeRegisters& regs = table->registers;
  VgaState& s = vga_->state();

  s.miscOutput = regs.misc;
  s.sequencer = regs.sequencer;
  s.crtc = regs.crtc;
  s.attribute = regs.attribute;
  s.graphics = regs.graphics;
  // Bit 5 of the attribute index keeps the picture on; with it clear the screen would stay blank.
  // The cleared flip-flop makes the next write to the attribute port an index and not data.
  s.attributeIndex = 0x20;
  s.attributeFlipFlop = false;
  s.timingAnchor = machine_.now();
  if (vga_->hasDac()) {
    // Planar modes of 200 lines get a palette of their own, apart from the taller planar modes and
    // text. An EGA has no DAC and skips this.
    s.dac = defaultDac(info.layout == ScreenLayout::Chained                         ? DefaultDac::Colours256
                       : info.layout == ScreenLayout::Planar && info.height == 200 ? DefaultDac::TwoHundredLines
                                                                                   : DefaultDac::Enhanced);
    s.pelMask = 0xFF;
  }

  if (clearMemory) {
    if (info.layout == ScreenLayout::Text) {
      // Blank text is spaces in plane 0 with light grey on black in plane 1. Plane 2 is left out
      // because the font load below fills its glyphs.
      std::fill(s.planes[0].begin(), s.planes[0].end(), uint8_t{0x20});
      std::fill(s.planes[1].begin(), s.planes[1].end(), uint8_t{0x07});
    } else {
      for (auto& plane : s.planes) std::fill(plane.begin(), plane.end(), uint8_t{0});
    }
  }

  const uint8_t modeControl = info.layout == ScreenLayout::Text ? 0x29 : 0x0A;
  writeModeData(info, clearMemory, 0x3D4, modeControl);

  if (info.layout == ScreenLayout::Text) {
    // Text needs its glyphs back in plane 2, since a graphics mode may have drawn pixels over
    // them.
    if (info.charHeight == 14) loadTextFont(fonts_.font8x14, 14, 0, 0, 256);
    else loadTextFont(fonts_.font8x16, 16, 0, 0, 256);
    setCursorShape(0x06, 0x07);
    bios_.setByte(bda::kVgaFlags, isVga() ? 0x11 : 0x00);
  } else {
    // Graphics text takes its glyphs from INT 43h, as tall as the mode's cells.
    const uint16_t font = info.charHeight == 16 ? kRomFont8x16 : info.charHeight == 14 ? kRomFont8x14 : kRomFont8x8;
    machine_.setVector(0x43, FarPtr{kVideoRomSegment, font});
    bios_.setWord(bda::kCursorShape, 0x0607);
    bios_.setByte(bda::kVgaFlags, isVga() ? (info.height == 200 ? 0x91 : 0x11) : 0x00);
  }
  return true;
}

// Sets the card's one text mode of 80 × 25 cells, 14 lines high. The fields passed to
// writeModeData() must agree with what currentMode() returns for this card.
void VideoBios::setHerculesText(bool clearMemory) {
  HerculesState& s = hercules_->state();
  // Text needs neither graphics nor the second page.
  s.configuration = 0x00;
  // Video stays off while the CRTC registers and the memory change, and comes on when both are
  // ready.
  s.modeControl = 0x00;
  std::copy(kHerculesTextCrtc.begin(), kHerculesTextCrtc.end(), s.crtc.begin());
  if (clearMemory) {
    // Characters and attributes alternate in one memory here, unlike the separate planes of the
    // VGA, so the loop writes pairs over 32 KiB.
    for (size_t i = 0; i < 0x8000; i += 2) {
      s.memory[i] = 0x20;
      s.memory[i + 1] = 0x07;
    }
  }
  s.modeControl = hercules::kVideoOn | hercules::kBlink;
  s.timingAnchor = machine_.now();

  ModeInfo info;
  info.mode = 7;
  info.charHeight = 14;
  info.pageSize = 0x1000;
  info.scanLines = 350;
  writeModeData(info, clearMemory, 0x3B4, 0x29);
  setCursorShape(0x0B, 0x0C);
}

// Records the new mode in the BIOS data area for both kinds of adapter. Display starts at page 0,
// and all eight cursors go back to their default, even where the mode has fewer pages.
void VideoBios::writeModeData(const ModeInfo& info, bool clearMemory, uint16_t crtcPort, uint8_t modeControl) {
  bios_.setByte(bda::kVideoMode, info.mode);
  bios_.setWord(bda::kColumns, info.columns);
  bios_.setWord(bda::kPageSize, info.pageSize);
  bios_.setWord(bda::kPageStart, 0);
  for (uint8_t page = 0; page < 8; ++page) bios_.setCursor(page, {});
  bios_.setByte(bda::kActivePage, 0);
  bios_.setWord(bda::kCrtcPort, crtcPort);
  bios_.setByte(bda::kModeControl, modeControl);
  bios_.setByte(bda::kColourSelect, info.layout == ScreenLayout::Text ? 0x30 : 0x3F);
  // Stored as rows less one, so 25 rows become 24; currentMode() adds the one again.
  bios_.setByte(bda::kRows, static_cast<uint8_t>(info.rows - 1));
  bios_.setWord(bda::kCharHeight, info.charHeight);
  // These fields describe an EGA or VGA, so a Hercules machine leaves them unwritten.
  if (vga_) {
    // Bit 7: memory kept at this mode set; bits 5-6: 256 KiB.
    bios_.setByte(bda::kEgaInfo, static_cast<uint8_t>((clearMemory ? 0x00 : 0x80) | 0x60));
    bios_.setByte(bda::kEgaSwitches, 0x09);  // an enhanced colour display
  }
}

}  // namespace kv9::pc
