#pragma once
// The analogue output stage of the PC: the Sound Blaster's DAC and the PC
// speaker summed into one level, each change stamped with machine time and
// put into the signal ring of the shared device block.

#include <cstdint>

#include "platform/machine/sound_state.h"
#include "platform/machine/types.h"

namespace kv9::pc {

// The scale of the sources on the signed 16-bit output: the DAC spans
// ±25 600 around its midpoint 80h, the speaker adds 6 000 when its cone is
// out. Their sum stays inside 16 bits, so nothing clips.
inline constexpr int32_t kDacStep = 200;
inline constexpr int32_t kSpeakerLevel = 6'000;

class SoundSignal {
 public:
  explicit SoundSignal(SoundState& state) : state_(state) {}

  // The DSP's output from `time` on: its DAC byte, or silence when its
  // speaker amplifier is off.
  void setBlaster(Nanos time, uint8_t dac, bool speakerOn);
  // The speaker cone from `time` on: out (true) or at rest.
  void setSpeaker(Nanos time, bool out);

  // Puts a change held back by a full ring into it, when there is room now.
  void flush();

  SoundState& state() { return state_; }

 private:
  void update(Nanos time);

  SoundState& state_;
};

}  // namespace kv9::pc
