/*
 * Checks module-file fields against exact bytes and, for notes, sample headers and names, decodes
 * them again. Comparing with literal bytes matters because a round trip alone would pass if writer
 * and reader shared the same wrong order.
 */
#include "platform/formats/module_format.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kv9::formats {
namespace {

TEST(ModuleFormat, NotesPackTheSampleNumberAroundThePeriod) {
  struct Case {
    Note note;
    std::array<uint8_t, 4> bytes;
  };
  // Sample 17 is 11h: its high digit joins the period's top digit 3 as 13h, its low digit joins
  // effect Bh as 1Bh.
  const Case cases[] = {
      {{428, 1, 0xC, 0x20}, {0x01, 0xAC, 0x1C, 0x20}},
      {{0x35C, 17, 0xB, 0x02}, {0x13, 0x5C, 0x1B, 0x02}},  // sample 17: bit 4 in byte 0
      {{0xFFF, 31, 0xF, 0xFF}, {0x1F, 0xFF, 0xFF, 0xFF}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 4> out{};
    encodeNote(c.note, out);
    EXPECT_EQ(out, c.bytes) << "period " << c.note.period;
    EXPECT_EQ(decodeNote(c.bytes), c.note) << "period " << c.note.period;
  }
  // What does not fit stays out of the neighbouring fields.
  std::array<uint8_t, 4> out{};
  // Each value is one digit or bit too large: the period keeps 123h, sample 20h becomes 0 and
  // effect 1Ah becomes Ah.
  encodeNote({0xF123, 0x20, 0x1A, 0}, out);
  EXPECT_EQ(out, (std::array<uint8_t, 4>{0x01, 0x23, 0x0A, 0}));
}

TEST(ModuleFormat, SampleHeadersAreBigEndianAfterTheName) {
  std::array<uint8_t, kSampleHeaderBytes> bytes{};
  encodeName("bass", std::span(bytes).first(kSampleNameBytes));
  encodeSampleHeader({0x1234, 0, 64, 0x0102, 0x0A0B}, bytes);
  EXPECT_EQ(decodeName(std::span(bytes).first(kSampleNameBytes)), "bass");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 22, bytes.end()),
            (std::vector<uint8_t>{0x12, 0x34, 0, 64, 0x01, 0x02, 0x0A, 0x0B}));
  const SampleHeader h = decodeSampleHeader(bytes);
  EXPECT_EQ(h.words, 0x1234);
  EXPECT_EQ(h.volume, 64);
  EXPECT_EQ(h.repeatStart, 0x0102);
  EXPECT_EQ(h.repeatLength, 0x0A0B);
}

TEST(ModuleFormat, NamesAreCutToTheirFieldAndEndAtTheFirstZero) {
  std::array<uint8_t, 6> field{};
  field.fill(0xEE);
  // Eight letters fill all six bytes, so the decoder must also stop at the field's end without a
  // zero.
  encodeName("korvante", field);
  EXPECT_EQ(decodeName(field), "korvan");
  // The field still holds "korvan", so the zeros after "kv" can only come from the encoder.
  encodeName("kv", field);
  EXPECT_EQ(field, (std::array<uint8_t, 6>{'k', 'v', 0, 0, 0, 0}));
  EXPECT_EQ(decodeName(field), "kv");
}

TEST(ModuleFormat, PatternCountIgnoresEntriesNamingNoSlot) {
  std::vector<uint8_t> orders(kOrderEntries, 0);
  EXPECT_EQ(patternCount(orders), 1u);
  orders[5] = 9;
  orders[127] = 200;  // no pattern slot: not counted
  // The count is the highest slot named plus one: 9 + 1 = 10.
  EXPECT_EQ(patternCount(orders), 10u);
}

TEST(ModuleFormat, TheSignatureChoosesTheLayout) {
  EXPECT_EQ(layoutForSignature('M', '.').samples, 31);
  EXPECT_EQ(layoutForSignature('F', 'L').samples, 31);
  // "Mx" shares its first letter with "M.", so the second character has to be tested too.
  EXPECT_EQ(layoutForSignature('M', 'x').samples, 15);
  EXPECT_EQ(layoutForSignature(0, 0).patterns, 600u);
}

}  // namespace
}  // namespace kv9::formats
