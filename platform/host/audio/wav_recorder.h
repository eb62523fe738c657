#pragma once
// `record FILE.wav` of the headless host: the machine's sound signal,
// resampled, written to a WAV file. Everything the recording needs to go on
// (file name, samples written, resampler state, samples not yet written)
// lives in the shared device block, so a child program continues the same
// file where its parent stopped, and the parent continues after the child.
// The header is rewritten at every flush: the file is complete whenever no
// program is between two flushes.
//
// A headless run is deterministic: the samples depend only on the stamped
// changes, not on when pump() is called.

#include <optional>
#include <string>

#include "platform/host/audio/resampler.h"
#include "platform/machine/sound_state.h"

namespace kv9::host {

class WavRecorder {
 public:
  // Starts recording into `path` (created or truncated) from machine time `now`.
  // Throws std::runtime_error when the file cannot be written.
  static WavRecorder start(pc::SoundState& sound, const std::string& path, Nanos now, uint32_t rate = kOutputRate);
  // Continues the recording the block holds; nothing when none is running.
  static std::optional<WavRecorder> resume(pc::SoundState& sound);

  WavRecorder(WavRecorder&& other) noexcept;
  WavRecorder& operator=(WavRecorder&&) = delete;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;
  // Flushes; the recording stays open for whoever continues it.
  ~WavRecorder();

  // Takes the signal up to machine time `now`; writes whenever the buffer is full.
  void pump(Nanos now);
  // Writes the buffered samples and rewrites the header.
  void flush();
  // Takes the signal up to `now`, writes everything and ends the recording.
  void finish(Nanos now);

  uint64_t samplesWritten() const { return sound_.capture.dataBytes / 2; }

 private:
  WavRecorder(pc::SoundState& sound, int fd) : sound_(sound), fd_(fd) {}
  void writeAll(const void* data, size_t size, uint64_t offset);

  pc::SoundState& sound_;
  int fd_ = -1;
};

}  // namespace kv9::host
