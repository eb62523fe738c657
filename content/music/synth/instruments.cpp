/*
 * Maps an instrument's name to the function that synthesises it, by a linear search for an exact,
 * case-sensitive match.
 */
#include "content/music/synth/instruments.h"

#include <array>
#include <utility>

#include "content/music/synth/parts.h"

namespace kv9::music {

namespace {

// The size must follow the rows: removing one without lowering 17 leaves an entry with a null
// function.
constexpr std::array<std::pair<std::string_view, Instrument>, 17> kInstruments = {{
    {"kick", kick},
    {"snare", snare},
    {"hat", hatClosed},
    {"openhat", hatOpen},
    {"kick_soft", kickSoft},
    {"brush", brush},
    {"shaker", shaker},
    {"bass_pluck", bassPluck},
    {"bass_soft", bassSoft},
    {"lead_pulse", leadPulse},
    {"lead_flute", leadFlute},
    {"arp_pluck", arpPluck},
    {"bell", bell},
    {"bell_low", bellLow},
    {"pad_major", padMajor},
    {"pad_minor", padMinor},
    {"pad_sus", padSus},
}};

}  // namespace

// An unknown name gives nullopt, so callers must test the result before calling it.
std::optional<Instrument> findInstrument(std::string_view name) {
  for (const auto& [n, instrument] : kInstruments)
    if (n == name) return instrument;
  return std::nullopt;
}

}  // namespace kv9::music
