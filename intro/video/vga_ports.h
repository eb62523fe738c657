#pragma once
// The VGA ports and register indices the intro programs, and the indexed
// register writes as one 16-bit OUT of index (low byte) and value.

#include <cstdint>

#include "platform/pc.h"

namespace kv9::intro::video {

inline constexpr uint16_t kSequencer = 0x3C4;      // index; data at 3C5h
inline constexpr uint16_t kGraphics = 0x3CE;       // index; data at 3CFh
inline constexpr uint16_t kCrtc = 0x3D4;           // index; data at 3D5h

inline constexpr uint8_t kSeqMapMask = 0x02, kSeqMemoryMode = 0x04;
inline constexpr uint8_t kGcReadMap = 0x04, kGcMode = 0x05;
inline constexpr uint8_t kCrtcStartHigh = 0x0C, kCrtcStartLow = 0x0D, kCrtcUnderline = 0x14, kCrtcModeControl = 0x17;

inline constexpr uint8_t kStatusDisplayDisabled = 0x01;  // input status 1: display disabled (blanking)

inline void WriteIndexed(uint16_t port, uint8_t index, uint8_t value) {
  pc::portOutWord(port, static_cast<uint16_t>((value << 8) | index));
}

inline uint8_t ReadIndexed(uint16_t port, uint8_t index) {
  pc::portOut(port, index);
  return pc::portIn(static_cast<uint16_t>(port + 1));
}

}  // namespace kv9::intro::video
