#pragma once
// The programmable interval timer (8253/8254): channel 0 drives IRQ 0 at
// 1 193 182 Hz / divisor; channel 2 drives the speaker, gated by port 61h.

#include <cstdint>

namespace kv9::hw {

inline constexpr uint16_t kPitChannel0Port = 0x40, kPitControlPort = 0x43, kSpeakerControlPort = 0x61;

// Channel 0 as a square wave (mode 3) of 1 193 182 / divisor Hz; divisor 0
// counts 65 536.
void setTimerDivisor(uint16_t divisor);
// Channel 0 back to the BIOS's 18.2 Hz (divisor 65 536).
void restoreTimerRate();
// Port 61h bits 0 and 1: timer 2's gate and the speaker's data line.
void setSpeakerGate(bool on);
// Channel 2 waits for a low byte only, in mode 0; no count follows, so the
// speaker stays silent while its gate is open.
void holdSpeakerTimer();

}  // namespace kv9::hw
