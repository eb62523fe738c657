/*
 * Carries the sound signal from the shared block into a WAV file. pump() renders into the block's
 * pending buffer, flush() moves that buffer to the file and refreshes the header, and finish()
 * does both and marks the recording ended. The object itself owns just a file descriptor; progress
 * lives in the block, so recorders in different processes can follow one another, but only one may
 * work at a time.
 */
#include "platform/host/audio/wav_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/host/audio/wav_header.h"

namespace kv9::host {
namespace {

std::runtime_error fileError(const char* what, const char* path) {
  return std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(errno));
}

}  // namespace

WavRecorder WavRecorder::start(pc::SoundState& sound, const std::string& path, Nanos now, uint32_t rate) {
  // resume() opens the stored name, perhaps from another working directory, so a relative one
  // would not do.
  const std::string absolute = std::filesystem::absolute(path).string();
  pc::WavCaptureState& capture = sound.capture;
  // Checked before the open, so a refused name truncates no file; >= keeps a byte for the
  // terminating zero.
  if (absolute.size() >= capture.path.size()) throw std::runtime_error("recording file name too long: " + path);
  const int fd = ::open(absolute.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw fileError("cannot write", absolute.c_str());

  // What the signal did before the recording is over; it starts at the
  // level the machine's sources have now (the producer runs on this thread).
  pc::ResamplerState before = Resampler::start(rate, now, 0);
  // The state is thrown away; what counts is that the old changes leave the ring.
  Resampler(before, sound).skipTo(now);

  capture.active = true;
  capture.path.fill('\0');
  std::memcpy(capture.path.data(), absolute.data(), absolute.size());
  capture.dataBytes = 0;
  capture.pendingCount = 0;
  capture.resampler = Resampler::start(rate, now, sound.level);

  WavRecorder recorder(sound, fd);
  // Nothing is pending yet, so this writes a bare header: a valid, empty WAV.
  recorder.flush();
  return recorder;
}

std::optional<WavRecorder> WavRecorder::resume(pc::SoundState& sound) {
  if (!sound.capture.active) return std::nullopt;
  sound.capture.path.back() = '\0';
  const char* path = sound.capture.path.data();
  // No O_TRUNC here: the samples already written must stay.
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw fileError("cannot continue the recording", path);
  return WavRecorder(sound, fd);
}

// The source gives up the descriptor, or its destructor would close the one now in use here.
WavRecorder::WavRecorder(WavRecorder&& other) noexcept : sound_(other.sound_), fd_(other.fd_) { other.fd_ = -1; }

WavRecorder::~WavRecorder() {
  if (fd_ < 0) return;
  try {
    if (sound_.capture.active) flush();
  } catch (const std::exception&) {
    // Nothing to report to from a destructor; the header keeps the last good sizes.
  }
  ::close(fd_);
}

void WavRecorder::pump(Nanos now) {
  pc::WavCaptureState& capture = sound_.capture;
  if (!capture.active || fd_ < 0) return;
  Resampler resampler(capture.resampler, sound_);
  for (;;) {
    const std::span<int16_t> room = std::span(capture.pending).subspan(capture.pendingCount);
    capture.pendingCount += static_cast<uint32_t>(resampler.render(room, now));
    // A buffer not filled means the signal up to `now` is used up; a full one is flushed and
    // rendering goes on.
    if (capture.pendingCount < capture.pending.size()) break;
    flush();
  }
}

void WavRecorder::flush() {
  pc::WavCaptureState& capture = sound_.capture;
  if (fd_ < 0) return;
  const uint64_t room = kWavMaxDataBytes - capture.dataBytes;
  // The limit is odd, so it is rounded down to whole samples. Once the file is full, further
  // samples are dropped.
  const size_t bytes = static_cast<size_t>(std::min<uint64_t>(uint64_t{capture.pendingCount} * 2, room & ~uint64_t{1}));
  std::array<uint8_t, pc::WavCaptureState::kPendingSize * 2> data{};
  for (size_t i = 0; i < bytes / 2; ++i) {
    const auto v = static_cast<uint16_t>(capture.pending[i]);
    data[2 * i] = static_cast<uint8_t>(v & 0xFF);
    data[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  // Samples first, header last: if this write throws, the counts and the old header still agree.
  writeAll(data.data(), bytes, kWavHeaderSize + capture.dataBytes);
  capture.dataBytes += bytes;
  capture.pendingCount = 0;
  const auto header = wavHeader(capture.resampler.rate, capture.dataBytes);
  writeAll(header.data(), header.size(), 0);
}

void WavRecorder::finish(Nanos now) {
  pump(now);
  flush();
  // Cleared last, because pump() does nothing on an inactive capture.
  sound_.capture.active = false;
}

void WavRecorder::writeAll(const void* data, size_t size, uint64_t offset) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    // May write less than asked, so the loop goes on from where it stopped.
    const ssize_t n = ::pwrite(fd_, p, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError("cannot write", sound_.capture.path.data());
    }
    p += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
}

}  // namespace kv9::host
