#pragma once
// The WAV files the headless host's `record` writes (16-bit mono), read
// back, and the loudness of a stretch of them.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kv9::tests {

struct Wav {
  int rate = 0;  // samples per second; 0 when the file is missing or too short
  std::vector<int16_t> samples;
};

Wav readWav(const std::filesystem::path& path);
// The loudness of what changes in [from, to) seconds: RMS after taking away
// the mean, 1.0 for full scale.
double acLevel(const Wav& wav, double from, double to);

}  // namespace kv9::tests
