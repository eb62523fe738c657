#pragma once
// The sound output as it lives in the shared device block: the signal of the
// Sound Blaster's DAC and the PC speaker, stamped with machine time.
// Plain data only: the block is shared between processes.
//
// The signal is a ring of level changes. It has one producer (the thread of
// the program that runs now, in whichever process) and one consumer (the
// real-time host's audio thread or the headless WAV recorder). The indices
// are atomics that count changes since power-on, so they never wrap in
// practice and full/empty need no extra flag.

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::pc {

// From this machine time on the output has this level (signed 16-bit scale).
struct SoundChange {
  Nanos time = 0;
  int32_t level = 0;
};

// What the DSP keeps across a change of program: it is one card in one PC.
struct DspCarryOver {
  uint8_t dac = 0x80;      // the DAC holds its last byte
  bool speakerOn = false;  // the DSP's output amplifier (D1h/D3h)
};

// The resampler's running state. It lives here so that a recording that a
// child process continues goes on with the same filter and sample clock.
struct ResamplerState {
  uint32_t rate = 0;       // output samples per second
  Nanos origin = 0;        // machine time where output sample 0 begins
  uint64_t produced = 0;   // output samples made since origin
  int32_t level = 0;       // input level held since the last change
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // low-pass filter history
  uint64_t lateChanges = 0;  // changes that arrived after their time had been rendered
};

// A WAV recording of the signal (headless host). All of it is here, not in
// one process, so that a child continues the same file where its parent
// stopped and the parent continues after the child.
struct WavCaptureState {
  static constexpr uint32_t kPathSize = 1024;
  static constexpr uint32_t kPendingSize = 4096;

  bool active = false;
  std::array<char, kPathSize> path{};   // absolute, NUL-terminated
  uint64_t dataBytes = 0;               // sample bytes in the file after its header
  ResamplerState resampler;
  uint32_t pendingCount = 0;            // samples made but not yet written
  std::array<int16_t, kPendingSize> pending{};
};

struct SoundState {
  static constexpr uint32_t kRingSize = 1u << 15;  // about 1.6 s of 20 kHz DMA output

  std::atomic<uint64_t> written{0};   // changes pushed (producer)
  std::atomic<uint64_t> consumed{0};  // changes taken (consumer)
  std::array<SoundChange, kRingSize> ring{};

  // Producer side. The current level of each source and of their sum; a
  // change that finds the ring full waits in `held` (a newer one replaces
  // it) and goes in before the next change that finds room.
  int32_t level = 0;
  int32_t blasterPart = 0;
  int32_t speakerPart = 0;
  bool heldValid = false;
  SoundChange held;
  uint64_t coalesced = 0;  // changes merged into `held` because the ring was full

  DspCarryOver dsp;
  WavCaptureState capture;
};

// --- the ring ------------------------------------------------------------

// Producer: appends a change; false when the ring is full.
inline bool pushSoundChange(SoundState& s, SoundChange change) {
  const uint64_t w = s.written.load(std::memory_order_relaxed);
  if (w - s.consumed.load(std::memory_order_acquire) >= SoundState::kRingSize) return false;
  s.ring[w % SoundState::kRingSize] = change;
  s.written.store(w + 1, std::memory_order_release);
  return true;
}

// Consumer: the oldest change not yet taken, or nullptr.
inline const SoundChange* peekSoundChange(const SoundState& s) {
  const uint64_t r = s.consumed.load(std::memory_order_relaxed);
  if (r == s.written.load(std::memory_order_acquire)) return nullptr;
  return &s.ring[r % SoundState::kRingSize];
}

// Consumer: takes the change peekSoundChange returned.
inline void popSoundChange(SoundState& s) {
  const uint64_t r = s.consumed.load(std::memory_order_relaxed);
  if (r != s.written.load(std::memory_order_acquire)) s.consumed.store(r + 1, std::memory_order_release);
}

}  // namespace kv9::pc
