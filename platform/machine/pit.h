#pragma once
// The 8253/8254 programmable interval timer (ports 40h-43h) and the speaker
// bits of port 61h. Channel 0 drives IRQ 0; channel 2 drives the speaker.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/machine/ports.h"
#include "platform/machine/timed_device.h"

namespace kv9::pc {

class Pit : public PortDevice, public TimedDevice {
 public:
  static constexpr int64_t kInputHz = 1'193'182;

  // `now` tells the machine time; `raiseIrq0` is called on every channel-0 period.
  Pit(std::function<Nanos()> now, std::function<void()> raiseIrq0);

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

  Nanos nextEvent() const override { return nextIrq_; }
  void onEvent(Nanos now) override;
  bool tellsWhenEventMoves() const override { return true; }

  // Channel 0's reload value (1-65536) and its period.
  uint32_t divisor(int channel) const { return channels_[channel].reload; }
  Nanos period(int channel) const;
  int mode(int channel) const { return channels_[channel].mode; }
  // Whether a full count has been written since the last control word, and
  // when counting began with it (the phase of channel 2's square wave).
  bool countLoaded(int channel) const { return channels_[channel].loaded; }
  Nanos countStart(int channel) const { return channels_[channel].start; }
  // Channel 2 counting with its gate open (port 61h bit 0) and a count loaded.
  bool channel2Running() const;
  uint8_t port61() const { return port61_; }
  // Called whenever port 61h's speaker bits or channel 2 change (for the sound output).
  void setSpeakerListener(std::function<void()> listener) { speakerListener_ = std::move(listener); }

 private:
  struct Channel {
    uint32_t reload = 65536;
    uint8_t access = 3;     // 1 low byte, 2 high byte, 3 low then high
    uint8_t mode = 3;
    bool writeHigh = false; // next byte of a low/high pair is the high byte
    bool readHigh = false;
    bool loaded = true;     // a full count has been written since the last control word
    bool latched = false;
    uint16_t latch = 0;
    uint16_t pendingLow = 0;
    Nanos start = 0;        // when counting began with the current reload
  };
  uint16_t currentCount(const Channel& c) const;
  void startChannel(int index);
  Nanos fireTime(uint64_t k) const;

  std::function<Nanos()> now_;
  std::function<void()> raiseIrq0_;
  std::function<void()> speakerListener_;
  std::array<Channel, 3> channels_{};
  uint8_t port61_ = 0;
  uint64_t fired_ = 0;      // channel-0 periods completed since its start
  Nanos nextIrq_ = kNever;
};

}  // namespace kv9::pc
