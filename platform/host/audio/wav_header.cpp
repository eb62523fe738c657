/*
 * Builds the WAV header field by field through a small writer that keeps its own position, so the
 * order of the calls is the file layout.
 */
#include "platform/host/audio/wav_header.h"

#include <algorithm>
#include <cstring>

namespace kv9::host {
namespace {

class LittleEndian {
 public:
  explicit LittleEndian(std::array<uint8_t, kWavHeaderSize>& out) : out_(out) {}
  // The array bound of 5 admits four-letter literals only; the terminating zero is not copied.
  void tag(const char (&text)[5]) {
    std::memcpy(out_.data() + at_, text, 4);
    at_ += 4;
  }
  void u16(uint16_t v) {
    out_[at_++] = static_cast<uint8_t>(v & 0xFF);
    out_[at_++] = static_cast<uint8_t>(v >> 8);
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v & 0xFFFF));
    u16(static_cast<uint16_t>(v >> 16));
  }

 private:
  std::array<uint8_t, kWavHeaderSize>& out_;
  size_t at_ = 0;
};

}  // namespace

std::array<uint8_t, kWavHeaderSize> wavHeader(uint32_t rate, uint64_t dataBytes) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBits = 16;
  constexpr uint16_t kBlockAlign = kChannels * kBits / 8;
  // Clamped before narrowing, since a larger count would wrap to a small size. At the limit the
  // RIFF size below comes to exactly 0xFFFFFFFF.
  const auto data = static_cast<uint32_t>(std::min(dataBytes, kWavMaxDataBytes));
  std::array<uint8_t, kWavHeaderSize> h{};
  LittleEndian w(h);
  w.tag("RIFF");
  w.u32(data + kWavHeaderSize - 8);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(kChannels);
  w.u32(rate);
  w.u32(rate * kBlockAlign);
  w.u16(kBlockAlign);
  w.u16(kBits);
  w.tag("data");
  w.u32(data);
  return h;
}

}  // namespace kv9::host
