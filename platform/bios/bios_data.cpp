/*
 * Reads and writes one display page's cursor as two adjacent bytes, column first; page numbers
 * wrap at 8, so page 9 uses page 1's field at 52h.
 */
#include "platform/bios/bios_data.h"

namespace kv9::pc {

BiosData::Cursor BiosData::cursor(uint8_t page) const {
  const uint16_t field = static_cast<uint16_t>(bda::kCursorPositions + 2 * (page & 7));
  return Cursor{byte(field), byte(static_cast<uint16_t>(field + 1))};
}

void BiosData::setCursor(uint8_t page, Cursor cursor) {
  const uint16_t field = static_cast<uint16_t>(bda::kCursorPositions + 2 * (page & 7));
  setByte(field, cursor.column);
  setByte(static_cast<uint16_t>(field + 1), cursor.row);
}

}  // namespace kv9::pc
