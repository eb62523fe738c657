// The generated built-in tables as the intro uses them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "content/builtin/credit_lines.h"
#include "content/builtin/font8x8.h"
#include "content/builtin/greeting_texts.h"
#include "content/builtin/particle_text.h"

namespace kv9::content {
namespace {

// The table holds 8 bytes per character, one for each row, in code order: 'A' (65) starts at byte
// 520.
std::array<uint8_t, 8> glyph(int code) {
  std::array<uint8_t, 8> rows{};
  std::copy_n(Font8x8.begin() + code * 8, 8, rows.begin());
  return rows;
}

bool hasInk(int code) {
  const auto rows = glyph(code);
  return std::any_of(rows.begin(), rows.end(), [](uint8_t r) { return r != 0; });
}

// Bytes from 80h up fail whether char is signed or not: they are either negative or above 7Eh. An
// empty text passes, which the blank credit lines need.
bool plainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

TEST(IntroBuiltin, Font8x8KeepsTheKnownBitmapsAndTheCodePage437Layout) {
  EXPECT_EQ(glyph('A'), (std::array<uint8_t, 8>{0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x00}));
  EXPECT_EQ(glyph('0'), (std::array<uint8_t, 8>{0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C, 0x00}));
  EXPECT_FALSE(hasInk(0x00));
  EXPECT_FALSE(hasInk(0x20));
  EXPECT_EQ(glyph(0xDB), (std::array<uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_TRUE(hasInk(0x01));  // the smiling face
  // a-umlaut is the intro's own "a" with the dots above it.
  const auto a = glyph('a'), umlaut = glyph(0x84);
  // Rules out a plain copy of "a", which would pass the row check below.
  EXPECT_NE(a, umlaut);
  // Rows 0 and 1 are left to the dots. Below them every pixel of "a" must be set in the umlaut
  // too, which may have more.
  for (int r = 2; r < 8; ++r) EXPECT_EQ(a[r] & umlaut[r], a[r]) << "row " << r;
  // Covers the printable characters 21h-7Eh; the space before them is blank by design.
  for (int c = 0x21; c < 0x7F; ++c) EXPECT_TRUE(hasInk(c)) << std::hex << c;
}

TEST(IntroBuiltin, TextsHaveTheirSlotLengthsInPlainAscii) {
  // One length for each text, in the order of GreetingTexts.
  constexpr size_t kLengths[] = {96, 96, 89, 91, 98};
  for (size_t i = 0; i < GreetingTexts.size(); ++i) {
    EXPECT_EQ(GreetingTexts[i].size(), kLengths[i]) << i;
    EXPECT_TRUE(plainAscii(GreetingTexts[i])) << i;
  }
  size_t empty = 0;
  for (std::string_view line : CreditLines) {
    EXPECT_LE(line.size(), 19u) << line;
    EXPECT_TRUE(plainAscii(line)) << line;
    empty += line.empty() ? 1 : 0;
  }
  // Blank lines must occur among the credits, though not as the first line.
  EXPECT_GT(empty, 0u);
  EXPECT_FALSE(CreditLines.front().empty());
  EXPECT_EQ(ParticleText.size(), 104u);
  EXPECT_TRUE(plainAscii(ParticleText));
}

}  // namespace
}  // namespace kv9::content
