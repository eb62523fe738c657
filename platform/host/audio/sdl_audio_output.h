#pragma once
// The real-time host's sound: an SDL audio device whose callback renders
// the machine's sound signal a little behind machine time ("now − lag"),
// so that every change the program makes is in the ring before its time
// is played. The total latency is the lag plus one device buffer, about
// 29 ms with the defaults. The lag is what the program may fall behind the
// wall clock (a late wake-up) before a change comes too late; a program that
// paces itself wakes at the wall clock's time and runs ahead from there, so
// it needs to cover the host's wake-up jitter only. Every buffer costs the
// audio thread a wake-up: the longer it is, the fewer (most drivers take
// only a power of two frames).
//
// The callback always fills its buffer from the held level, so the device
// never runs dry; an underrun here is a buffer in which changes arrived
// after their time had been played (the program fell behind). The output
// follows machine time: it nudges itself back into line when the audio
// clock drifts, and jumps when it is far off (a stall, a clock jump).

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/host/audio/resampler.h"
#include "platform/machine/device_block.h"

namespace kv9::host {

class SdlAudioOutput {
 public:
  struct Options {
    uint32_t rate = kOutputRate;
    Nanos lag = 6 * pc::kMillisecond;
    uint16_t bufferFrames = 1024;  // 23.2 ms at 44.1 kHz
    // Machine time now, as the audio thread sees it; empty: the wall clock
    // against the block's power-on epoch.
    std::function<Nanos()> machineNow;
  };

  // Opens and starts the default audio device. Throws std::runtime_error
  // when SDL has no audio device to give.
  SdlAudioOutput(pc::DeviceBlock& devices, Options options);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  uint64_t underruns() const { return underruns_.load(); }
  uint64_t callbacks() const { return callbacks_.load(); }
  Nanos latency() const;

  // What the callback does with one buffer at machine time `now`. Public so
  // that it can be driven without a device.
  void fill(std::span<int16_t> out, Nanos now);

  // Without a device: the same rendering, for tests and tools.
  struct NoDevice {};
  SdlAudioOutput(pc::DeviceBlock& devices, Options options, NoDevice);

 private:
  static void callback(void* self, Uint8* stream, int length);
  Nanos now() const;

  pc::DeviceBlock& devices_;
  Options options_;
  pc::ResamplerState state_;
  Resampler resampler_;
  std::vector<int16_t> buffer_;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<uint64_t> underruns_{0};
  int16_t lastSample_ = 0;  // what a callback holds when it comes early
  std::atomic<uint64_t> callbacks_{0};
};

}  // namespace kv9::host
