/*
 * Pins the module encoder and decoder to a fixed byte layout and to each other. One small module
 * with two patterns and two samples is the starting point: it is encoded and inspected at computed
 * offsets, sent through a round trip, or altered in one place so that encoding or decoding has to
 * throw a FormatError. The rejection tables look for a fragment of the error text, so a case also
 * fails when a different check fires first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/music/module.h"

namespace kv9::music {
namespace {

// Slots count from 0 but cells name samples from 1, so samples[16] is the sample 17 that the
// second cell plays.
Module smallModule() {
  Module m;
  m.title = "korvante 9 - test";
  m.samples[0] = {"one", {1, -2, 3, -4}, 64, 0, 1};
  m.samples[16] = {"seventeen", {10, 20, 30, 40, 50, 60}, 33, 1, 2};
  // Both patterns must appear here, since the encoder refuses a pattern that is never played.
  m.order = {1, 0, 1};
  m.patterns.resize(2);
  m.patterns[0].at(0, 0) = {428, 1, 0xC, 0x20};
  m.patterns[1].at(63, 3) = {0x35C, 17, 0xB, 0x02};
  return m;
}

TEST(ModuleFormat, WritesTheLayoutByteForByte) {
  const auto bytes = encodeModule(smallModule());
  // A pattern takes 64 rows × 4 channels × 4 bytes = 1024; the 4 and 6 are the two samples' data.
  ASSERT_EQ(bytes.size(), 1084u + 2 * 1024 + 4 + 6);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), "korvante 9 - test");
  EXPECT_EQ(bytes[17], 0);
  // Sample 17's header: name, length 3 words, finetune 0, volume, repeat 1 + 2 words.
  const size_t h = 20 + 30 * 16;
  EXPECT_EQ(std::string(bytes.begin() + h, bytes.begin() + h + 9), "seventeen");
  // Lengths are 16-bit word counts, high byte first: 6 data bytes are stored as 0, 3.
  EXPECT_EQ(bytes[h + 22], 0);
  EXPECT_EQ(bytes[h + 23], 3);
  EXPECT_EQ(bytes[h + 24], 0);
  EXPECT_EQ(bytes[h + 25], 33);
  EXPECT_EQ(bytes[h + 27], 1);
  EXPECT_EQ(bytes[h + 29], 2);
  // Unused slots: no loop.
  EXPECT_EQ(bytes[20 + 30 * 5 + 29], 1);
  EXPECT_EQ(bytes[950], 3);
  EXPECT_EQ(bytes[951], 127);
  EXPECT_EQ(bytes[952], 1);
  EXPECT_EQ(bytes[953], 0);
  EXPECT_EQ(bytes[954], 1);
  EXPECT_EQ(bytes[955], 0);
  EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
  // Pattern 0, row 0, channel 1: C-2 with sample 1, C20.
  EXPECT_EQ(bytes[1084], 0x01);
  EXPECT_EQ(bytes[1085], 0xAC);
  EXPECT_EQ(bytes[1086], 0x1C);
  EXPECT_EQ(bytes[1087], 0x20);
  // Pattern 1, row 63, channel 4: sample 17 puts its high bit into byte 0.
  const size_t n = 1084 + 1024 + (63 * 4 + 3) * 4;
  // 17 is 0x11: its high digit joins the 3 of period 0x35C as 0x13, its low digit joins effect B
  // as 0x1B.
  EXPECT_EQ(bytes[n], 0x13);
  EXPECT_EQ(bytes[n + 1], 0x5C);
  EXPECT_EQ(bytes[n + 2], 0x1B);
  EXPECT_EQ(bytes[n + 3], 0x02);
  // Sample data in slot order, sample 1 first.
  EXPECT_EQ(static_cast<int8_t>(bytes[1084 + 2048 + 1]), -2);
  // The empty slots 2 to 16 take no bytes, so sample 17 follows directly after sample 1's four.
  EXPECT_EQ(bytes[1084 + 2048 + 4], 10);
}

TEST(ModuleFormat, ReadsBackWhatItWrites) {
  const Module m = smallModule();
  EXPECT_EQ(decodeModule(encodeModule(m)), m);
}

TEST(ModuleFormat, RejectsModulesTheLayoutCannotHold) {
  // Each change breaks one rule. For example, repeatLength 3 puts sample 17's loop end at 1 + 3 =
  // 4 words, while its data has 3.
  const std::vector<std::pair<const char*, std::function<void(Module&)>>> cases = {
      {"longer than 20", [](Module& m) { m.title = "korvante 9 - far too long"; }},
      {"not printable ASCII", [](Module& m) { m.samples[2].name = "gr\xfc\xdf"; }},
      {"odd number", [](Module& m) { m.samples[0].data.push_back(0); }},
      {"longer than 65534", [](Module& m) { m.samples[3].data.assign(65536, 0); }},
      {"volume above 64", [](Module& m) { m.samples[0].volume = 65; }},
      {"loops beyond", [](Module& m) { m.samples[16].repeatLength = 3; }},
      {"does not exist", [](Module& m) { m.order.push_back(2); }},
      {"never played", [](Module& m) { m.patterns.emplace_back(); }},
      {"1 to 128", [](Module& m) { m.order.clear(); }},
  };
  for (const auto& [message, change] : cases) {
    Module m = smallModule();
    change(m);
    try {
      encodeModule(m);
      ADD_FAILURE() << "accepted a module that should fail with: " << message;
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(ModuleFormat, RejectsDamagedFiles) {
  const auto good = encodeModule(smallModule());
  // Setting byte 953 to 5 makes the order name pattern 5, so six patterns are expected where two
  // are stored. Byte 1079 is the last order slot, which is checked although the song length is
  // only 3.
  const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> cases = {
      {"too short for a module header", [](auto& b) { b.resize(1000); }},
      {"signature", [](auto& b) { b[1081] = 'X'; }},
      {"song length", [](auto& b) { b[950] = 0; }},
      {"too short for its patterns", [](auto& b) { b[953] = 5; }},
      {"above the last pattern slot", [](auto& b) { b[1079] = 200; }},
      {"data of sample 17", [](auto& b) { b.pop_back(); }},
      {"after the last sample", [](auto& b) { b.push_back(0); }},
  };
  for (const auto& [message, damage] : cases) {
    auto bytes = good;
    damage(bytes);
    try {
      decodeModule(bytes);
      ADD_FAILURE() << "read a file that should fail with: " << message;
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kv9::music
