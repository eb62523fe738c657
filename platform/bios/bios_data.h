#pragma once
// The BIOS data area at 0040:0000: where its fields live and typed access to
// them in a process's memory.

#include <cstdint>

#include "platform/machine/memory.h"

namespace kv9::pc {

namespace bda {
inline constexpr uint32_t kBase = 0x400;

inline constexpr uint16_t kEquipment = 0x10;     // word: bits 4-5 initial video (10b colour 80, 11b mono)
inline constexpr uint16_t kVideoMode = 0x49;     // byte
inline constexpr uint16_t kColumns = 0x4A;       // word
inline constexpr uint16_t kPageSize = 0x4C;      // word: bytes of one display page
inline constexpr uint16_t kPageStart = 0x4E;     // word: byte offset of the active page
inline constexpr uint16_t kCursorPositions = 0x50;  // 8 words: column (low), row (high) per page
inline constexpr uint16_t kCursorShape = 0x60;   // word: end line (low), start line (high)
inline constexpr uint16_t kActivePage = 0x62;    // byte
inline constexpr uint16_t kCrtcPort = 0x63;      // word: 3D4h colour, 3B4h mono
inline constexpr uint16_t kModeControl = 0x65;   // byte: last value written to the mode control port
inline constexpr uint16_t kColourSelect = 0x66;  // byte
inline constexpr uint16_t kTickCount = 0x6C;     // dword
inline constexpr uint16_t kRows = 0x84;          // byte: rows − 1
inline constexpr uint16_t kCharHeight = 0x85;    // word: scan lines per character
inline constexpr uint16_t kEgaInfo = 0x87;       // byte: bit 7 memory kept at the last mode set
inline constexpr uint16_t kEgaSwitches = 0x88;   // byte
inline constexpr uint16_t kVgaFlags = 0x89;      // byte: bit 4 400 lines, bit 7 200 lines
}  // namespace bda

// Typed access to the BIOS data area of one process's memory.
class BiosData {
 public:
  explicit BiosData(Memory& memory) : memory_(memory) {}
  uint8_t byte(uint16_t field) const { return memory_.read8(bda::kBase + field); }
  uint16_t word(uint16_t field) const { return memory_.read16(bda::kBase + field); }
  void setByte(uint16_t field, uint8_t value) { memory_.write8(bda::kBase + field, value); }
  void setWord(uint16_t field, uint16_t value) { memory_.write16(bda::kBase + field, value); }

  // The cursor of display page `page` (0-7): column and row.
  struct Cursor {
    uint8_t column = 0, row = 0;
  };
  Cursor cursor(uint8_t page) const;
  void setCursor(uint8_t page, Cursor cursor);

 private:
  Memory& memory_;
};

}  // namespace kv9::pc
