#pragma once
// The magazine's instruments, each synthesised from scratch by a named
// function. A pitched instrument is tuned so that its note name is right: a
// cycle of its note C lasts 32, 64, 128 or 256 bytes at period 428 (C-2), so
// C-2 sounds as C4, C3, C2 or C1.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kv9::music {

// How the song plays an instrument.
struct Voicing {
  double rate = 8363;     // bytes per second at its most used note
  double maxRate = 8363;  // bytes per second at its highest note
};

struct SampleData {
  std::vector<int8_t> pcm;
  uint16_t repeatStart = 0;   // words
  uint16_t repeatLength = 1;  // words; 1 = plays once
};

using Instrument = SampleData (*)(const Voicing&);

std::optional<Instrument> findInstrument(std::string_view name);

}  // namespace kv9::music
