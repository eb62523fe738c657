#pragma once
// The BIOS data area at 0040:0000: where its fields live and typed access to
// them in a process's memory.

#include <cstddef>
#include <cstdint>
#include <span>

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
  // The area always lies in conventional memory, which stays where it is
  // for the memory's life: its bytes are read and written directly (the
  // video BIOS reads its mode from them several times per call).
  explicit BiosData(Memory& memory) : area_(memory.conventional().subspan(bda::kBase, kAreaSize)) {}
  uint8_t byte(uint16_t field) const { return area_[field]; }
  uint16_t word(uint16_t field) const { return static_cast<uint16_t>(area_[field] | (area_[field + 1u] << 8)); }
  void setByte(uint16_t field, uint8_t value) { area_[field] = value; }
  void setWord(uint16_t field, uint16_t value) {
    area_[field] = static_cast<uint8_t>(value & 0xFF);
    area_[field + 1u] = static_cast<uint8_t>(value >> 8);
  }

  // The cursor of display page `page` (0-7): column and row.
  struct Cursor {
    uint8_t column = 0, row = 0;
  };
  Cursor cursor(uint8_t page) const;
  void setCursor(uint8_t page, Cursor cursor);

 private:
  static constexpr size_t kAreaSize = 0x100;  // 0040:0000-0040:00FF
  std::span<uint8_t> area_;
};

}  // namespace kv9::pc
