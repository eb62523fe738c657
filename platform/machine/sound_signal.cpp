#include "platform/machine/sound_signal.h"

namespace kv9::pc {

void SoundSignal::setBlaster(Nanos time, uint8_t dac, bool speakerOn) {
  state_.blasterPart = speakerOn ? (int32_t{dac} - 0x80) * kDacStep : 0;
  update(time);
}

void SoundSignal::setSpeaker(Nanos time, bool out) {
  state_.speakerPart = out ? kSpeakerLevel : 0;
  update(time);
}

void SoundSignal::flush() {
  if (state_.heldValid && pushSoundChange(state_, state_.held)) state_.heldValid = false;
}

void SoundSignal::update(Nanos time) {
  const int32_t level = state_.blasterPart + state_.speakerPart;
  if (level == state_.level) return;
  state_.level = level;
  const SoundChange change{time, level};
  flush();
  if (state_.heldValid) {
    // The ring is still full: this change replaces the one held back, so the
    // consumer later jumps straight to the newest level.
    state_.held = change;
    ++state_.coalesced;
  } else if (!pushSoundChange(state_, change)) {
    state_.held = change;
    state_.heldValid = true;
    ++state_.coalesced;
  }
}

}  // namespace kv9::pc
