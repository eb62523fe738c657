#pragma once
// The player's three-octave period table (C-1 … B-3) and note names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/module_format.h"

namespace kv9::music {

constexpr int kNoteCount = 36;         // C-1 … B-3
constexpr uint16_t kHighestPeriod = formats::kHighestPeriod;  // C-1, the lowest note
constexpr uint16_t kLowestPeriod = formats::kLowestPeriod;    // B-3, the highest note

// Source bytes per second at a period: the sample rate a note plays at.
constexpr double kPeriodClock = 3.0 * 1193180.0;
constexpr double rateAtPeriod(uint16_t period) { return kPeriodClock / period; }

// Period of note index 0 (C-1) … 35 (B-3).
uint16_t periodOf(int note);

// Note index of a period from the table, if it is one.
std::optional<int> noteOfPeriod(uint16_t period);

// "C-2", "C#2" … for note indices; nullopt for a name outside C-1 … B-3.
std::optional<int> parseNoteName(std::string_view name);
std::string noteName(int note);

}  // namespace kv9::music
