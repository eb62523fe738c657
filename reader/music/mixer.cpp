/*
 * Moves each sounding channel on before reading it, so a pass begun at position 0 with step 100h
 * is first heard at byte 1.
 */
#include "reader/music/mixer.h"

namespace kv9::reader::music {

uint8_t MixOutputByte(std::span<ChannelState, 4> channels, std::span<const uint8_t> memory) {
  uint8_t sum = 0;
  for (ChannelState& c : channels) {
    if (c.data.isNull()) continue;
    const unsigned fraction = c.fraction + (c.step & 0xFFu);
    c.fraction = static_cast<uint8_t>(fraction);
    uint32_t position = c.position + (c.step >> 8) + (fraction >> 8);
    if (position >= c.end) {
      if (c.loopStart == 0) {
        c.data = pc::FarPtr{};
        continue;
      }
      c.end = c.loopEnd;
      position = c.loopStart;  // the overshoot is dropped
    }
    c.position = static_cast<uint16_t>(position);
    const int sample = static_cast<int8_t>(memory[c.data.linear() + position]);
    // The high byte of the signed product: -32..31 at volume 64.
    sum = static_cast<uint8_t>(sum + ((sample * c.volume) >> 8));
  }
  // The sum holds a signed byte; flipping its top bit recentres it, so silence, 0, goes out as
  // 80h.
  return static_cast<uint8_t>(sum ^ 0x80);
}

}  // namespace kv9::reader::music
