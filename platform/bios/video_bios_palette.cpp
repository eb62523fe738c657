// Function 10h: palette registers and DAC.
#include "platform/bios/video_bios.h"

namespace kv9::pc {

// Serves the palette calls by editing the emulated attribute and DAC registers directly, with AL
// choosing the call. The first switch holds the writes that an adapter without a DAC also takes.
// After the hasDac() check, the second adds register read-back and the DAC calls. An unknown AL
// falls through both switches and changes nothing. It needs vga_ to be set.
void VideoBios::palette(Registers& r) {
  VgaState& s = vga_->state();
  Memory& memory = machine_.memory();
  const uint32_t table = FarPtr{r.es, r.dx}.linear();
  const bool dac = vga_->hasDac();
  switch (r.al()) {
    case 0x00:
      // Palette registers 0-15 keep six bits, the registers after them take BH whole, and an index
      // past the last register is ignored.
      if (r.bl() <= 0x0F) s.attribute[r.bl()] = r.bh() & 0x3F;
      else if (r.bl() < VgaState::kAttributeRegs) s.attribute[r.bl()] = r.bh();
      break;
    case 0x01: s.attribute[attr::kOverscan] = r.bh(); break;
    case 0x02:
      for (uint32_t i = 0; i < 16; ++i) s.attribute[i] = memory.read8(table + i) & 0x3F;
      s.attribute[attr::kOverscan] = memory.read8(table + 16);
      break;
    case 0x03: {
      // BL = 0: attribute bit 7 selects bright backgrounds; BL = 1: it blinks.
      if (r.bl() > 1) break;
      uint8_t& mode = s.attribute[attr::kModeControl];
      mode = static_cast<uint8_t>(r.bl() ? (mode | 0x08) : (mode & ~0x08));
      const uint8_t control = bios_.byte(bda::kModeControl);
      // Bit 5 of the BIOS data byte must follow bit 3 of the register, or programs reading that
      // byte would see the wrong blink state.
      bios_.setByte(bda::kModeControl, static_cast<uint8_t>(r.bl() ? (control | 0x20) : (control & ~0x20)));
      break;
    }
    default: break;
  }
  if (!dac) return;  // the EGA's palette registers cannot be read, and it has no DAC

  // The mask wraps entry numbers at 256: entry 255 starts at byte 765, and 256 is entry 0 again.
  const auto dacIndex = [](uint32_t i) { return 3 * (i & 0xFF); };
  switch (r.al()) {
    case 0x07:
      if (r.bl() < VgaState::kAttributeRegs) r.setBh(s.attribute[r.bl()]);
      break;
    case 0x08: r.setBh(s.attribute[attr::kOverscan]); break;
    case 0x09:
      for (uint32_t i = 0; i < 16; ++i) memory.write8(table + i, s.attribute[i]);
      memory.write8(table + 16, s.attribute[attr::kOverscan]);
      break;
    case 0x10: {
      const uint32_t i = dacIndex(r.bl());
      s.dac[i] = r.dh() & 0x3F;
      s.dac[i + 1] = r.ch() & 0x3F;
      s.dac[i + 2] = r.cl() & 0x3F;
      break;
    }
    case 0x12:
      // Like a run of writes to 3C9h, a block past entry 255 wraps to entry 0.
      for (uint32_t n = 0; n < r.cx; ++n)
        for (uint32_t c = 0; c < 3; ++c) s.dac[dacIndex(r.bx + n) + c] = memory.read8(table + 3 * n + c) & 0x3F;
      break;
    case 0x13: {
      uint8_t& mode = s.attribute[attr::kModeControl];
      uint8_t& select = s.attribute[attr::kColourSelect];
      if (r.bl() == 0) {
        mode = static_cast<uint8_t>((r.bh() & 1) ? (mode | 0x80) : (mode & ~0x80));
      } else if (r.bl() == 1) {
        // With mode bit 7 clear the two-bit page goes to bits 2-3, so BH = 2 stores 8; call 1Ah
        // shifts it back to 2.
        select = (mode & 0x80) ? (r.bh() & 0x0F) : static_cast<uint8_t>((r.bh() & 0x03) << 2);
      }
      break;
    }
    case 0x15: {
      const uint32_t i = dacIndex(r.bl());
      r.setDh(s.dac[i]);
      r.setCh(s.dac[i + 1]);
      r.setCl(s.dac[i + 2]);
      break;
    }
    case 0x17:
      for (uint32_t n = 0; n < r.cx; ++n)
        for (uint32_t c = 0; c < 3; ++c) memory.write8(table + 3 * n + c, s.dac[dacIndex(r.bx + n) + c]);
      break;
    case 0x18: s.pelMask = r.bl(); break;
    case 0x19: r.setBl(s.pelMask); break;
    case 0x1A: {
      const bool sixteen = (s.attribute[attr::kModeControl] & 0x80) != 0;
      r.setBl(sixteen ? 1 : 0);
      r.setBh(sixteen ? (s.attribute[attr::kColourSelect] & 0x0F) : ((s.attribute[attr::kColourSelect] >> 2) & 3));
      break;
    }
    default: break;
  }
}

}  // namespace kv9::pc
