/*
 * Converts between note indices, periods and note names with two constant tables. An index is
 * twelve times the octave plus the place in kNames, and it also selects the entry in kPeriods.
 */
#include "content/music/periods.h"

#include <array>

namespace kv9::music {

namespace {

constexpr std::array<uint16_t, kNoteCount> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

constexpr std::array<std::string_view, 12> kNames = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                      "F#", "G-", "G#", "A-", "A#", "B-"};

}  // namespace

uint16_t periodOf(int note) {
  if (note < 0 || note >= kNoteCount) return 0;
  return kPeriods[static_cast<size_t>(note)];
}

// Exact matches only: a period between two notes, as a slide can leave, gives nullopt.
std::optional<int> noteOfPeriod(uint16_t period) {
  for (size_t i = 0; i < kPeriods.size(); ++i)
    if (kPeriods[i] == period) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> parseNoteName(std::string_view name) {
  if (name.size() != 3 || name[2] < '1' || name[2] > '3') return std::nullopt;
  // `C#2` is place 1 in the second octave: 1 + 12 * 1 = 13, which noteName turns back into `C#2`.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name.substr(0, 2) == kNames[i]) return static_cast<int>(i) + 12 * (name[2] - '1');
  return std::nullopt;
}

std::string noteName(int note) {
  if (note < 0 || note >= kNoteCount) return "???";
  return std::string(kNames[static_cast<size_t>(note % 12)]) + static_cast<char>('1' + note / 12);
}

}  // namespace kv9::music
