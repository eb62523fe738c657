#pragma once
// The PC speaker: its cone follows PIT channel 2's output ANDed with the
// speaker data bit of port 61h (bit 1); bit 0 is channel 2's gate. In
// mode 3 with the gate open the channel gives a square wave of 1 193 182 /
// count Hz. A channel that was given a control word but no count yet does
// not count, and its output rests low: the speaker stays silent.

#include <functional>

#include "platform/machine/pit.h"
#include "platform/machine/sound_signal.h"
#include "platform/machine/timed_device.h"
#include "platform/machine/types.h"

namespace kv9::pc {

class Speaker : public TimedDevice {
 public:
  // Tones above this cannot move the cone; they leave it at rest.
  static constexpr int64_t kHighestTone = 20'000;

  Speaker(Pit& pit, SoundSignal& signal, std::function<Nanos()> now);
  ~Speaker() override;
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Whether the cone is out at machine time `t` (t not before the last change).
  bool coneOut(Nanos t) const;

  Nanos nextEvent() const override { return nextChange_; }
  void onEvent(Nanos now) override;
  bool tellsWhenEventMoves() const override { return true; }

 private:
  bool channel2Output(Nanos t) const;
  bool toneAudible() const;
  Nanos findNextChange(Nanos t) const;
  void update(Nanos now);

  Pit& pit_;
  SoundSignal& signal_;
  std::function<Nanos()> now_;
  Nanos nextChange_ = kNever;
};

}  // namespace kv9::pc
