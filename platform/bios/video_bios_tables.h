#pragma once
// The register values of the standard VGA and EGA modes and the BIOS's
// default palettes.

#include <array>
#include <cstdint>

#include "platform/bios/video_bios.h"
#include "platform/machine/vga_state.h"

namespace kv9::pc {

struct ModeRegisters {
  uint8_t misc = 0;
  std::array<uint8_t, VgaState::kSequencerRegs> sequencer{};
  std::array<uint8_t, VgaState::kCrtcRegs> crtc{};
  std::array<uint8_t, VgaState::kAttributeRegs> attribute{};
  std::array<uint8_t, VgaState::kGraphicsRegs> graphics{};
};

struct ModeTable {
  ModeInfo info;
  ModeRegisters registers;
};

// The table of a BIOS mode on a VGA (`ega` false) or an EGA; null when that
// adapter lacks the mode. The tables live for the whole process.
const ModeTable* modeTable(uint8_t mode, bool ega);

// The default DAC (256 entries of 6-bit red, green, blue): the 64 colours of
// the 6-bit palette values as rgbRGB, or as IRGB on 200-line screens, or the
// 256-colour table.
enum class DefaultDac : uint8_t { Enhanced, TwoHundredLines, Colours256 };
std::array<uint8_t, 768> defaultDac(DefaultDac kind);

// The 6845 registers 0-15 of the Hercules card in text mode 7.
extern const std::array<uint8_t, 16> kHerculesTextCrtc;

}  // namespace kv9::pc
