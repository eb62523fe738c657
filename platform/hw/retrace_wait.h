#pragma once
// Waiting for the VGA's vertical retrace: input status 1 (3DAh on colour
// systems) has bit 3 set while the beam returns to the top of the screen.

#include <cstdint>

namespace kv9::hw {

inline constexpr uint16_t kInputStatusPort = 0x3DA;
inline constexpr uint8_t kVerticalRetraceBit = 0x08;

// Returns once the status port shows a vertical retrace, at once when one
// is under way.
void waitInRetrace(uint16_t statusPort = kInputStatusPort);
// Returns at the start of a vertical retrace: a retrace under way is first
// let pass.
void waitRetrace();

}  // namespace kv9::hw
