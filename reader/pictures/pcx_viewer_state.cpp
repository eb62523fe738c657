/*
 * Gives byte and word access to heap blocks; the header accessors look HeaderBlock up on each
 * call, so it must be allocated before they run.
 */
#include "reader/pictures/pcx_viewer_state.h"

#include "platform/rtl/runtime.h"

namespace kv9::reader::pcx_viewer {

std::span<uint8_t> HeapBytes(pc::FarPtr block, uint32_t size) {
  return {static_cast<uint8_t*>(rtl::hostAddress(block)), size};
}

uint8_t HeaderByte(uint16_t offset) { return HeapBytes(HeaderBlock, kHeaderSize)[offset]; }

uint16_t HeaderWord(uint16_t offset) {
  return static_cast<uint16_t>(HeaderByte(offset) | (HeaderByte(static_cast<uint16_t>(offset + 1)) << 8));
}

void SetHeaderByte(uint16_t offset, uint8_t value) { HeapBytes(HeaderBlock, kHeaderSize)[offset] = value; }

// Low byte first, matching HeaderWord: 210 (00D2h) is stored as D2h, then 00h.
void SetHeaderWord(uint16_t offset, uint16_t value) {
  SetHeaderByte(offset, static_cast<uint8_t>(value & 0xFF));
  SetHeaderByte(static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace kv9::reader::pcx_viewer
