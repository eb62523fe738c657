#pragma once
// A four-channel module in memory, written in the 31-sample "M.K." layout.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/formats/module_format.h"

namespace kv9::music {

constexpr int kChannels = formats::kModuleChannels;
constexpr int kRows = formats::kPatternRows;
constexpr int kSampleSlots = formats::kLayout31.samples;
constexpr size_t kNameLength = formats::kSampleNameBytes;  // sample name bytes
constexpr size_t kTitleLength = formats::kSongNameBytes;   // song name bytes
constexpr size_t kOrderSlots = formats::kOrderEntries;
constexpr size_t kHeaderSize = formats::kLayout31.patterns;  // everything before the first pattern
constexpr size_t kPatternSize = formats::kPatternBytes;
constexpr size_t kMaxSampleBytes = 2 * 32767;

// The effects the player knows.
enum class Effect : uint8_t {
  None = 0x0,
  SlideUp = 0x1,
  SlideDown = 0x2,
  VolumeSlide = 0xA,
  Jump = 0xB,
  SetVolume = 0xC,
  Break = 0xD,
  Speed = 0xF,
};

using Cell = formats::Note;

struct Pattern {
  std::array<Cell, kRows * kChannels> cells{};

  Cell& at(int row, int channel) { return cells[static_cast<size_t>(row * kChannels + channel)]; }
  const Cell& at(int row, int channel) const {
    return cells[static_cast<size_t>(row * kChannels + channel)];
  }
  bool operator==(const Pattern&) const = default;
};

struct Sample {
  std::string name;
  std::vector<int8_t> data;     // even number of bytes
  uint8_t volume = 0;           // 0 … 64
  uint16_t repeatStart = 0;     // words
  uint16_t repeatLength = 1;    // words; 1 = no loop

  bool loops() const { return repeatLength > 1; }
  bool operator==(const Sample&) const = default;
};

struct Module {
  std::string title;
  std::array<Sample, kSampleSlots> samples{};  // samples[0] is sample number 1
  std::vector<uint8_t> order;                   // 1 … 128 positions
  std::vector<Pattern> patterns;

  bool operator==(const Module&) const = default;
};

struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file bytes; throws FormatError for a module that the layout cannot hold
// (names too long or not printable ASCII, odd or oversized sample data, loops
// outside the data, orders naming missing patterns, volumes above 64).
std::vector<uint8_t> encodeModule(const Module& module);

// Reads file bytes back; throws FormatError naming what is wrong for a
// truncated file, a missing signature, an order entry above pattern 127 or
// sample data not matching the headers. Patterns are read as 1 + the highest
// order entry.
Module decodeModule(std::span<const uint8_t> bytes);

}  // namespace kv9::music
