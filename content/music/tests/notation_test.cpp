/*
 * Runs song text through parseSong and arrangeSong and checks the resulting module or the reported
 * error. Most tests share one twelve-line song, in which text() can swap a single line, so the
 * error table can pair each fault with the line it is reported on. The last test damages the same
 * song at random and accepts either a module or a NotationError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/music/arrange.h"
#include "content/music/notation.h"
#include "content/music/periods.h"

namespace kv9::music {
namespace {

// The error table refers to these lines by number, so inserting or removing one shifts the
// expected "t.song:N" prefixes.
const std::vector<std::string> kSong = {
    R"(title "korvante 9 - test")",               // 1
    "speed 5",                                    // 2
    R"(sample 1 lead 40 "lead")",                 // 3
    R"(sample 2 - "by somebody")",                // 4
    "track hits  # two rows, repeated",           // 5
    "  C-2 01 ... .",                             // 6
    "track tune",                                 // 7
    "  C-2 .. C20 | D#3 01 A0F .62",              // 8
    "pattern a hits tune+2 - -",                  // 9
    "pattern b - - - tune-12",                    // 10
    "order a b a",                                // 11
    "loop 1",                                     // 12
};

// `lineNumber` counts from 1, and 0 leaves the song as it is. The lines are taken by value, so
// kSong itself stays unchanged. An empty replacement still leaves a blank line, which keeps the
// later line numbers valid.
std::string text(std::vector<std::string> lines, size_t lineNumber = 0, const std::string& replacement = "") {
  if (lineNumber != 0) lines[lineNumber - 1] = replacement;
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

Module arrange(const std::string& source) { return arrangeSong(parseSong(source, "t.song")); }

TEST(Notation, LaysTracksOutAsPatterns) {
  const Module m = arrange(text(kSong));
  EXPECT_EQ(m.title, "korvante 9 - test");
  EXPECT_EQ(m.samples[0].name, "lead");
  EXPECT_EQ(m.samples[0].volume, 40);
  EXPECT_EQ(m.samples[1].name, "by somebody");

  const Pattern& a = m.patterns[0];
  // The two-row track repeats; the speed goes into the first free effect.
  EXPECT_EQ(a.at(0, 0), (Cell{428, 1, 0xF, 5}));
  // The lone "." in the track's text is an empty row, so the odd rows of this channel stay empty.
  EXPECT_EQ(a.at(1, 0), Cell{});
  EXPECT_EQ(a.at(62, 0), (Cell{428, 1, 0, 0}));
  // Transposed up two semitones: C-2 → D-2, D#3 → F-3.
  EXPECT_EQ(a.at(0, 1), (Cell{periodOf(14), 0, 0xC, 0x20}));
  // periodOf counts semitones from C-1: D#3 is 24 + 3 = 27, and the transposition makes it 29.
  EXPECT_EQ(a.at(1, 1), (Cell{periodOf(29), 1, 0xA, 0x0F}));
  // ".62" stands for 62 empty rows. They bring the track to 64 rows, so it fills the pattern
  // without repeating.
  EXPECT_EQ(a.at(2, 1), Cell{});
  EXPECT_EQ(a.at(0, 2), Cell{});

  const Pattern& b = m.patterns[1];
  // An octave down, C-2 goes from index 12 to 0 (period 856) and D#3 from 27 to 15 (period 360).
  EXPECT_EQ(b.at(0, 3), (Cell{856, 0, 0xC, 0x20}));
  EXPECT_EQ(b.at(1, 3), (Cell{360, 1, 0xA, 0x0F}));
}

TEST(Notation, EndsWithAJumpOnAPatternOfItsOwn) {
  const Module m = arrange(text(kSong));
  // Pattern a plays first and last: the last position gets a copy with the jump.
  ASSERT_EQ(m.order, (std::vector<uint8_t>{0, 1, 2}));
  ASSERT_EQ(m.patterns.size(), 3u);
  EXPECT_EQ(m.patterns[2].at(63, 0), (Cell{0, 0, 0xB, 1}));
  // The original must stay without the jump, because position 0 plays it and has to go on to
  // position 1.
  EXPECT_EQ(m.patterns[0].at(63, 0), Cell{});
  EXPECT_EQ(m.patterns[2].at(0, 0), m.patterns[0].at(0, 0));
}

TEST(Notation, PlaysTracksOneAfterAnotherInAChannel) {
  const Module m = arrange(R"(title "t"
sample 3 bass 64 "bass"
track up
  C-2 03 ... D-2 03 ...
pattern a up,up+2*3 - - -
order a
loop 0
)");
  // "up" gives 0, 2 and "up+2*3" gives 2, 4 three times; these 8 rows then repeat 8 times to fill
  // the 64.
  const std::vector<int> notes = {0, 2, 2, 4, 2, 4, 2, 4};
  for (int row = 0; row < kRows; ++row)
    EXPECT_EQ(m.patterns[0].at(row, 0).period, periodOf(12 + notes[size_t(row) % notes.size()])) << "row " << row;
}

struct BadInput {
  size_t line;
  std::string replacement;
  std::string message;  // the start of the error
};

TEST(Notation, NamesTheLineAndTheFault) {
  // Some of the numbers: "tune,hits" is 64 + 2 = 66 rows, ".63" after two rows makes 65, and
  // "tune+30" lifts C-2 to 12 + 30 = 42 semitones above C-1.
  const std::vector<BadInput> cases = {
      {6, "  H-2 01 ... .", "t.song:6: unknown note 'H-2'"},
      {6, "  C-2 01 037 .", "t.song:6: effect '037': the player has no arpeggio"},
      {6, "  C-2 01 E01 .", "t.song:6: effect 'E01' is not one the player knows"},
      {6, "  C-2 01 C41 .", "t.song:6: effect 'C41': volumes run from 00 to 40"},
      {6, "  C-2 01 ... . .", "t.song:5: track 'hits' has 3 rows"},
      {9, "pattern a hits,hits tune+2,hits - -", "t.song:9: channel 2 of pattern 'a' has 66 rows"},
      {9, "pattern a hits tune*2+1 - -", "t.song:9: 'tune*2+1' is not a track name"},
      {6, "  C-2 02 ... .", "t.song:6: sample 2 has no instrument"},
      {8, "  C-2 .. C20 | D#3 01", "t.song:8: a cell needs a note, a sample and an effect"},
      {8, "  C-2 .. C20 | D#3 01 A0F .63", "t.song:8: a track has at most 64 rows"},
      {9, "pattern a hits tune+30 - -", "t.song:9: pattern 'a' transposes C-2 of track 'tune' out of C-1"},
      {10, "pattern b - - - melody", "t.song:10: pattern 'b' uses track 'melody', which is not defined"},
      {11, "order a a", "t.song:10: pattern 'b' is never played"},
      {2, "tempo 125", "t.song:2: expected a directive"},
      {1, R"(title "korvante 9 - much too long")", "t.song:1: the song name is longer than 20"},
      {3, R"(sample 1 lead 40 "lead)", "t.song:3: unterminated string"},
      {3, R"(sample 32 lead 40 "lead")", "t.song:3: a sample slot must be a number from 1 to 31"},
      {4, "  C-2 01 ... .", "t.song:4: cells outside a track"},
      {12, "loop 3", "t.song:12: the loop position is past the end"},
      {12, "", "t.song:13: the song has no loop position"},
  };
  for (const BadInput& c : cases) {
    try {
      arrange(text(kSong, c.line, c.replacement));
      ADD_FAILURE() << "accepted line " << c.line << ": " << c.replacement;
    } catch (const NotationError& e) {
      // Only the start is compared, so a message may go on with further detail.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << "line " << c.line << ": " << c.replacement;
    }
  }
}

}  // namespace
}  // namespace kv9::music

namespace kv9::music {
namespace {

// Any damage to a song gives a NotationError or a module, nothing else.
TEST(Notation, ReportsDamagedTextAsNotationErrors) {
  const std::string good = text(kSong);
  const std::string alphabet = "C-#.0123456789AF| \n\"+*,x";
  // The fixed seed gives the same damage on every run, so a failure can be repeated.
  uint32_t seed = 777;
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int attempt = 0; attempt < 500; ++attempt) {
    std::string damaged = good;
    // The alphabet includes quotes, "#" and line breaks, so the damage can also split lines, open
    // strings or start comments.
    for (int i = 0; i < 4; ++i) damaged[random() % damaged.size()] = alphabet[random() % alphabet.size()];
    try {
      // An exception of another type is not caught below and fails the test.
      arrange(damaged);
    } catch (const NotationError&) {
    }
  }
}

}  // namespace
}  // namespace kv9::music
