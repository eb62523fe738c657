// Loading modules: the two layouts, the sample headers and their loops,
// the pattern count, and the failures that leave nothing behind.

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/music/engine_state.h"
#include "reader/music/module_tables.h"
#include "reader/music/music.h"
#include "reader/music/tests/music_fixture.h"

namespace kv9::reader::music::testing {
namespace {

using LoaderTest = MusicTest;

uint8_t SampleByte(int k, uint32_t at) { return pc::Machine::current().memory().read8(SampleInfo[k].data.plus(at)); }
uint8_t PatternByte(int p, uint32_t at) { return pc::Machine::current().memory().read8(PatternTable[p].plus(at)); }

// A module whose samples' first bytes tell them apart.
ModuleBuilder MarkedModule(int samples, const std::string& signature = "M.K.") {
  ModuleBuilder m(samples, signature);
  m.sample(1, 8, 64, 0x11).sample(2, 8, 64, 0x22);
  return m;
}

struct SignatureCase {
  const char* name;
  const char* signature;
  uint8_t samples;
};

class Signatures : public MusicTest, public ::testing::WithParamInterface<SignatureCase> {};

// The file is laid out as its signature says: only then do the samples
// come from the right place.
TEST_P(Signatures, ChooseTheLayout) {
  const SignatureCase& c = GetParam();
  std::string file = MarkedModule(c.samples, c.signature).bytes();
  if (c.samples == 15) file.replace(1080, 4, c.signature);  // inside pattern 0 there
  writeHostFile("sig.mod", file);
  ASSERT_EQ(PlayModule("sig.mod", 0x22C, 8000), 0);
  EXPECT_EQ(SampleCount, c.samples);
  EXPECT_EQ(SampleByte(1, 0), 0x11);
  EXPECT_EQ(SampleByte(2, 0), 0x22);
}

INSTANTIATE_TEST_SUITE_P(Loader, Signatures,
                         ::testing::Values(SignatureCase{"MK", "M.K.", 31}, SignatureCase{"MDotAnything", "M.!?", 31},
                                           SignatureCase{"FLT4", "FLT4", 31}, SignatureCase{"FLxx", "FLxx", 31},
                                           SignatureCase{"MWithoutDot", "MxK.", 15},
                                           SignatureCase{"Other", "4CHN", 15}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LoaderTest, FifteenSampleModulesReadOnlyTheirFifteenHeaders) {
  ModuleBuilder m(15);
  m.sample(1, 8, 30, 0x11).sample(15, 8, 20, 0x55).order(1, 1).order(2, 0).songLength(2);
  m.note(1, 0, 1, 428, 15);
  // Read as a 16th header, the order list would give a sample of 8 words
  // with a repeat length of 1.
  m.order(21, 0).order(22, 8).order(28, 1);
  writeHostFile("old.mod", m.bytes());
  ASSERT_EQ(PlayModule("old.mod", 0x22C, 8000), 0);
  EXPECT_EQ(SampleCount, 15);
  EXPECT_EQ(SongLength, 2);
  EXPECT_EQ(OrderList[1], 1);
  EXPECT_EQ(SampleByte(15, 0), 0x55);
  EXPECT_EQ(SampleInfo[15].volume, 20);
  EXPECT_TRUE(SampleInfo[16].data.isNull());
  EXPECT_EQ(PatternByte(1, 1), 428 & 0xFF);
}

TEST_F(LoaderTest, ShortSamplesGetNoDataAndTheirBytesAreSkipped) {
  ModuleBuilder m;
  m.sample(1, 1, 64, 0x11).sample(2, 2, 64, 0x22).sample(3, 5, 50, 0x33).sample(5, 3, 64, 0x55);
  ASSERT_EQ(Play(m), 0);
  for (int k : {1, 2, 4}) {
    EXPECT_TRUE(SampleInfo[k].data.isNull()) << k;
    EXPECT_EQ(SampleInfo[k].volume, 0) << k;
  }
  EXPECT_EQ(SampleInfo[3].size, 10);
  EXPECT_EQ(SampleByte(3, 0), 0x33);
  EXPECT_EQ(SampleByte(3, 9), 0x33);
  EXPECT_EQ(SampleByte(5, 0), 0x55);
}

struct LoopCase {
  const char* name;
  uint16_t words, repeatStart, repeatLength;
  uint16_t loopStart, loopEnd;
};

class Loops : public MusicTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, FollowTheRules) {
  const LoopCase& c = GetParam();
  ModuleBuilder m;
  m.sample(1, c.words, 64, 0x10, c.repeatStart, c.repeatLength);
  ASSERT_EQ(Play(m), 0);
  EXPECT_EQ(SampleInfo[1].size, 2 * c.words);
  EXPECT_EQ(SampleInfo[1].loopStart, c.loopStart);
  EXPECT_EQ(SampleInfo[1].loopEnd, c.loopEnd);
}

INSTANTIATE_TEST_SUITE_P(Loader, Loops,
                         ::testing::Values(LoopCase{"NoLoopMark", 200, 0, 1, 0, 400},
                                           LoopCase{"TwoByteLoop", 200, 100, 1, 200, 202},
                                           LoopCase{"FromTheFirstByteRestartsAtTheSecond", 200, 0, 16, 1, 32},
                                           LoopCase{"EndCutToTheSize", 200, 10, 1000, 20, 400},
                                           LoopCase{"EndBelowTen", 200, 2, 2, 0, 400},
                                           LoopCase{"StartPastTheSizeIsNoLoop", 200, 300, 10, 0, 400},
                                           LoopCase{"EmptyLoopIsNoLoop", 200, 50, 0, 0, 400}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LoaderTest, VolumeAbove64LoadsAs64) {
  ModuleBuilder m;
  m.sample(1, 8, 80).sample(2, 8, 33);
  ASSERT_EQ(Play(m), 0);
  EXPECT_EQ(SampleInfo[1].volume, 64);
  EXPECT_EQ(SampleInfo[2].volume, 33);
}

TEST_F(LoaderTest, TheHighestOrderEntryGivesThePatternCount) {
  ModuleBuilder m = MarkedModule(31);
  m.order(1, 2).order(2, 5).order(3, 200).songLength(3);
  m.note(5, 0, 1, 0x123, 0x1F, 0xC, 0x40);
  ASSERT_EQ(m.sampleDataOffset(), 1084u + 6 * 1024);
  ASSERT_EQ(Play(m), 0);
  for (int p = 0; p < 6; ++p) EXPECT_FALSE(PatternTable[p].isNull()) << p;
  for (int p = 6; p < 128; ++p) EXPECT_TRUE(PatternTable[p].isNull()) << p;
  EXPECT_EQ(PatternByte(5, 0), 0x11);  // sample bit 4 and the period's high nibble
  EXPECT_EQ(PatternByte(5, 2), 0xFC);
  EXPECT_EQ(SampleByte(1, 0), 0x11);
  EXPECT_EQ(OrderList[3], 200);
}

TEST_F(LoaderTest, AFileShorterThanItsHeaderLoadsWithZerosForTheMissingBytes) {
  ModuleBuilder m;
  m.sample(1, 1000, 64, 0x33).note(0, 0, 1, 428, 1);
  std::string file = m.bytes();
  file.resize(1084 + 1024 + 100);  // 100 of the sample's 2000 bytes
  ASSERT_LT(file.size(), 4096u);
  writeHostFile("short.mod", file);
  ASSERT_EQ(PlayModule("short.mod", 0x22C, 8000), 0);
  EXPECT_EQ(SampleInfo[1].size, 2000);
  EXPECT_EQ(SampleByte(1, 99), 0x33);
  EXPECT_EQ(SampleByte(1, 100), 0x00);
  EXPECT_EQ(SampleByte(1, 1999), 0x00);
}

TEST_F(LoaderTest, SamplesAbove65535BytesAreCutAndTheNextStillReadsFromItsPlace) {
  ModuleBuilder m;
  m.sample(1, 40000, 64, 0x11, 30000, 10000).sample(2, 8, 64, 0x22);
  ASSERT_EQ(Play(m), 0);
  EXPECT_EQ(SampleInfo[1].size, 65535);
  EXPECT_EQ(SampleInfo[1].loopStart, 60000);
  EXPECT_EQ(SampleInfo[1].loopEnd, 65535);
  EXPECT_EQ(SampleByte(2, 0), 0x22);
}

// Each failure is checked for what it leaves: the heap as before, no file
// open (the next open gets the first free handle), no music.
class LoadFailures : public MusicTest {
 protected:
  void ExpectNothingLeft(uint32_t freeBefore) {
    EXPECT_EQ(rtl::memAvail(), freeBefore);
    EXPECT_FALSE(Engine.playing);
    EXPECT_TRUE(HeaderBuffer.isNull());
    for (const auto& slot : PatternTable) EXPECT_TRUE(slot.isNull());
    for (const auto& s : SampleInfo) EXPECT_TRUE(s.data.isNull());
    writeHostFile("probe.bin", "x");
    EXPECT_EQ(OpenFile("PROBE.BIN"), 5);  // 0-4 are the standard devices
  }
  // Takes heap blocks until the largest free one is about `room` bytes.
  void LeaveRoom(uint32_t room) {
    while (rtl::maxAvail() > room + 4096) rtl::getMem(4096);
    if (rtl::maxAvail() > room) rtl::getMem(rtl::maxAvail() - room);
  }
};

TEST_F(LoadFailures, NoOutputDeviceComesFirst) {
  const uint32_t before = rtl::memAvail();
  EXPECT_EQ(PlayModule("missing.mod", 0, 8000), 3);
  ExpectNothingLeft(before);
}

TEST_F(LoadFailures, AMissingFile) {
  const uint32_t before = rtl::memAvail();
  EXPECT_EQ(PlayModule("missing.mod", 0x22C, 8000), 1);
  ExpectNothingLeft(before);
}

TEST_F(LoadFailures, TooLittleMemoryForTheFile) {
  ModuleBuilder m = MarkedModule(31);
  writeHostFile("big.mod", m.bytes());
  // Room for the header buffer, but then not for the file and 10 240 bytes.
  LeaveRoom(4096 + static_cast<uint32_t>(m.bytes().size()) + 10240 - 64);
  const uint32_t before = rtl::memAvail();
  EXPECT_EQ(PlayModule("big.mod", 0x22C, 8000), 2);
  ExpectNothingLeft(before);
}

TEST_F(LoadFailures, ASampleLargerThanTheLargestBlock) {
  ModuleBuilder m = MarkedModule(31);
  m.sample(3, 30000, 64);  // the file stops before its data
  std::string file = m.bytes();
  file.resize(m.sampleDataOffset() + 32);
  writeHostFile("trunc.mod", file);
  LeaveRoom(20000);
  const uint32_t before = rtl::memAvail();
  EXPECT_EQ(PlayModule("trunc.mod", 0x22C, 8000), 2);
  ExpectNothingLeft(before);
}

TEST_F(LoadFailures, TooLittleMemoryForThePatterns) {
  ModuleBuilder m = MarkedModule(31);
  m.order(1, 100);
  std::string file = m.bytes();
  file.resize(1084 + 1024);  // the header names 101 patterns
  writeHostFile("pat.mod", file);
  LeaveRoom(40000);
  const uint32_t before = rtl::memAvail();
  EXPECT_EQ(PlayModule("pat.mod", 0x22C, 8000), 2);
  ExpectNothingLeft(before);
}

}  // namespace
}  // namespace kv9::reader::music::testing

namespace kv9::reader::music::testing {
namespace {

// Modules with bytes overwritten at random (seeded, so the same each run):
// whatever the header says, loading and playing stays inside the buffers
// (the sanitizer build checks that) and ends in a result the menu expects.
TEST_F(LoaderTest, DamagedModulesLoadAndPlayWithinTheirBuffers) {
  ModuleBuilder m;
  m.sample(1, 300, 64, 0x40, 10, 200).sample(2, 40, 30, 0x90).order(1, 0).order(2, 1).songLength(2);
  for (int row = 0; row < 64; row += 2) m.note(row % 2, row, 1 + row % 4, 214 + row, 1 + row % 2, row % 16, 0x31);
  const std::string good = m.bytes();
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int round = 0; round < 40; ++round) {
    std::string file = good;
    const int damage = 1 + static_cast<int>(next() % 200);
    for (int i = 0; i < damage; ++i) file[next() % file.size()] = static_cast<char>(next());
    file.resize(next() % 4 == 0 ? next() % file.size() : file.size());
    writeHostFile("damaged.mod", file);
    const uint8_t result = PlayModule("damaged.mod", 0x22C, 8000);
    EXPECT_TRUE(result == 0 || result == 2) << round;
    RunInterrupts(3000);
    StopMusic();
  }
}

}  // namespace
}  // namespace kv9::reader::music::testing
