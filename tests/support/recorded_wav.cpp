/*
 * Decodes a recording into samples and measures a stretch of them, so that a constant offset
 * counts as silence.
 */
#include "tests/support/recorded_wav.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/files.h"

namespace kv9::tests {

Wav readWav(const std::filesystem::path& path) {
  const std::string bytes = readFile(path);
  Wav wav;
  if (bytes.size() < 44) return wav;
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                 static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint8_t>(bytes[at + 3]) << 24);
  };
  wav.rate = static_cast<int>(u32(24));
  wav.samples.reserve((bytes.size() - 44) / 2);
  // Low byte first: 00 80 becomes 0x8000, stored as -32768. An odd last byte is dropped.
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    wav.samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
  }
  return wav;
}

double acLevel(const Wav& wav, double from, double to) {
  const size_t a = static_cast<size_t>(from * wav.rate);
  // At 8000 samples per second, 0.5 to 1 covers indices 4000 to 7999; an end past the recording is
  // cut to its length, and an empty stretch gives 0.
  const size_t b = std::min(wav.samples.size(), static_cast<size_t>(to * wav.rate));
  if (b <= a) return 0;
  double mean = 0;
  for (size_t i = a; i < b; ++i) mean += wav.samples[i];
  mean /= static_cast<double>(b - a);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += (wav.samples[i] - mean) * (wav.samples[i] - mean);
  return std::sqrt(sum / static_cast<double>(b - a)) / 32768.0;
}

}  // namespace kv9::tests
