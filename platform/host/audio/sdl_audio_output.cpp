#include "platform/host/audio/sdl_audio_output.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kv9::host {
namespace {

// Beyond this the output jumps to where it belongs; within it, it nudges.
constexpr Nanos kJumpDistance = 50 * pc::kMillisecond;
constexpr Nanos kTolerance = 2 * pc::kMillisecond;
constexpr Nanos kLargestNudge = 100 * pc::kMicrosecond;

Nanos monotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return Nanos{ts.tv_sec} * pc::kSecond + ts.tv_nsec;
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(pc::DeviceBlock& devices, Options options, NoDevice)
    : devices_(devices),
      options_(std::move(options)),
      state_(Resampler::start(options_.rate, 0, 0)),
      resampler_(state_, devices.sound) {
  resampler_.skipTo(now() - options_.lag);
}

SdlAudioOutput::SdlAudioOutput(pc::DeviceBlock& devices, Options options)
    : SdlAudioOutput(devices, std::move(options), NoDevice{}) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
  }
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(options_.rate);
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = options_.bufferFrames;
  want.callback = &SdlAudioOutput::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to whatever the device wants; our side stays 16-bit mono.
  buffer_.resize(options_.bufferFrames);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("cannot open the audio device: " + error);
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

Nanos SdlAudioOutput::now() const {
  if (options_.machineNow) return options_.machineNow();
  return monotonicNow() - devices_.clock.wallEpoch;
}

Nanos SdlAudioOutput::latency() const {
  return options_.lag + static_cast<Nanos>(options_.bufferFrames) * pc::kSecond / options_.rate;
}

void SdlAudioOutput::fill(std::span<int16_t> out, Nanos now) {
  ++callbacks_;
  // Where this buffer should end, and where it would.
  const Nanos target = now - options_.lag;
  const Nanos span = static_cast<Nanos>(out.size()) * pc::kSecond / options_.rate;
  const Nanos error = target - (resampler_.position() + span);
  const uint64_t lateBefore = resampler_.state().lateChanges;
  if (error > kJumpDistance || error < -kJumpDistance) {
    resampler_.skipTo(target - span);
  } else if (error > kTolerance || error < -kTolerance) {
    resampler_.skipTo(resampler_.position() + std::clamp(error / 8, -kLargestNudge, kLargestNudge));
  }
  // Never play past where the machine's sound can be: a callback that comes
  // early gets the rest of its buffer as the level held, instead of running
  // the output ahead of the program.
  const size_t made = resampler_.render(out, target + kTolerance);
  const int16_t held = made > 0 ? out[made - 1] : lastSample_;
  for (size_t i = made; i < out.size(); ++i) out[i] = held;
  if (made > 0) lastSample_ = out[made - 1];
  if (resampler_.state().lateChanges != lateBefore) ++underruns_;
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int length) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  const Nanos now = output.now();
  size_t bytes = length > 0 ? static_cast<size_t>(length) : 0;
  size_t done = 0;  // frames of this callback already rendered
  while (bytes > 0) {
    const size_t frames = std::min(bytes / sizeof(int16_t), output.buffer_.size());
    if (frames == 0) {
      std::memset(stream, 0, bytes);
      break;
    }
    const std::span<int16_t> chunk(output.buffer_.data(), frames);
    output.fill(chunk, now + static_cast<Nanos>(done) * pc::kSecond / output.options_.rate);
    done += frames;
    std::memcpy(stream, chunk.data(), frames * sizeof(int16_t));
    stream += frames * sizeof(int16_t);
    bytes -= frames * sizeof(int16_t);
  }
}

}  // namespace kv9::host
