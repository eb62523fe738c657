/*
 * Programs the timer's channels and the speaker gate by port writes.
 */
#include "platform/hw/timer_rate.h"

#include "platform/pc.h"

namespace kv9::hw {
namespace {

constexpr uint8_t kChannel0Square = 0x36;   // channel 0, low then high byte, mode 3
constexpr uint8_t kChannel2LowByte = 0x90;  // channel 2, low byte only, mode 0
constexpr uint8_t kSpeakerBits = 0x03;

}  // namespace

void setTimerDivisor(uint16_t divisor) {
  pc::portOut(kPitControlPort, kChannel0Square);
  // The control word announces low byte, then high byte, so both must follow in that order: 1193
  // (04A9h) goes out as A9h, 04h.
  pc::portOut(kPitChannel0Port, static_cast<uint8_t>(divisor & 0xFF));
  pc::portOut(kPitChannel0Port, static_cast<uint8_t>(divisor >> 8));
}

void restoreTimerRate() { setTimerDivisor(0); }

void setSpeakerGate(bool on) {
  // Port 61h is read first so that its other six bits keep their values.
  const uint8_t bits = pc::portIn(kSpeakerControlPort);
  pc::portOut(kSpeakerControlPort, static_cast<uint8_t>(on ? (bits | kSpeakerBits) : (bits & ~kSpeakerBits)));
}

void holdSpeakerTimer() { pc::portOut(kPitControlPort, kChannel2LowByte); }

}  // namespace kv9::hw
