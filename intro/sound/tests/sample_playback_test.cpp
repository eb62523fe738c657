// The sample player on the machine's Sound Blaster and DMA controller: the
// scan, the blocks a sample is cut into, the chaining by IRQ 7, replacing a
// running sample, the shut-down, and a machine without a card.

#include <gtest/gtest.h>

#include "intro/sound/blaster_state.h"
#include "intro/sound/sample_playback.h"
#include "intro/sound/tests/sound_fixture.h"
#include "platform/pc.h"

namespace kv9::intro::sound::testing {
namespace {

using SamplePlaybackTest = SampleSoundTest;

constexpr uint8_t kIrq7Vector = 0x0F;

struct BlockCase {
  const char* name;
  uint32_t at;  // linear address of the sample
  uint32_t length;
  std::vector<DmaBlock> blocks;
};

class SampleBlocksTest : public SampleSoundTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(SampleBlocksTest, PlaysEveryByteInBlocksChainedByTheInterrupt) {
  const BlockCase& c = GetParam();
  const std::vector<uint8_t> bytes = PlaceSample(c.at, c.length);
  InitBlaster();
  ASSERT_TRUE(BlasterFound);
  SetSampleRate(20000);
  EXPECT_EQ(sound->blaster()->timeConstant(), 206);
  DiscardOutput();

  PlaySample(static_cast<uint16_t>(c.length), pc::FarPtr::fromLinear(c.at));
  EXPECT_FALSE(SampleIdle);
  ASSERT_EQ(dmaLog->blocks.size(), 1u);
  EXPECT_EQ(dmaLog->blocks[0], c.blocks[0]);  // the first block before any interrupt

  const std::vector<uint8_t> played = PlayUntilIdle();
  EXPECT_TRUE(SampleIdle);
  EXPECT_EQ(dmaLog->blocks, c.blocks);
  EXPECT_EQ(played, bytes);
  EXPECT_FALSE(sound->blaster()->dmaRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SampleBlocksTest,
    ::testing::Values(
        BlockCase{"FortyThousandBytes", 0x40000, 40'000, {{0x40000, 0x3FFB}, {0x43FFC, 0x3FFB}, {0x47FF8, 7'239}}},
        BlockCase{"OneFullBlock", 0x40000, 16'380, {{0x40000, 16'379}}},
        BlockCase{"OneByte", 0x40000, 1, {{0x40000, 0}}},
        // The controller's address wraps inside its page: a block must end
        // where the next page begins, or it plays bytes from 40000h.
        BlockCase{"AcrossA64KiBPage", 0x4FF00, 1'000, {{0x4FF00, 255}, {0x50000, 743}}},
        BlockCase{"LongBlockAcrossAPage", 0x4E000, 20'000, {{0x4E000, 0x1FFF}, {0x50000, 11'807}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SamplePlaybackTest, TheScanFindsCardsFrom210hTo280h) {
  for (const uint16_t base : {0x210, 0x220, 0x260, 0x280}) {
    ResetBlasterState();
    InstallBlaster(base);
    InitBlaster();
    EXPECT_TRUE(BlasterFound) << std::hex << base;
    EXPECT_EQ(Blaster.basePort, base);
    EXPECT_TRUE(sound->blaster()->speakerOn());
    ShutdownBlaster();
  }
  ResetBlasterState();
  InstallBlaster(0x290);
  InitBlaster();
  EXPECT_FALSE(BlasterFound);
}

TEST_F(SamplePlaybackTest, InitAndShutdownOwnIrq7AndGiveItBack) {
  const pc::FarPtr before = machine.vector(kIrq7Vector);
  pc::portOut(0x21, 0xB8);
  InitBlaster();
  EXPECT_NE(machine.vector(kIrq7Vector), before);
  EXPECT_EQ(machine.pic().mask(), 0x38);

  PlaceSample(0x40000, 30'000);
  SetSampleRate(9000);
  EXPECT_EQ(sound->blaster()->timeConstant(), 145);
  PlaySample(30'000, pc::FarPtr::fromLinear(0x40000));
  PlayFor(100 * pc::kMillisecond);
  ShutdownBlaster();
  EXPECT_EQ(machine.vector(kIrq7Vector), before);
  EXPECT_EQ(machine.pic().mask(), 0xB8);
  EXPECT_FALSE(sound->blaster()->speakerOn());
  EXPECT_FALSE(sound->blaster()->dmaRunning());
  const size_t blocks = dmaLog->blocks.size();
  PlayFor(pc::kSecond);
  EXPECT_EQ(dmaLog->blocks.size(), blocks);  // nothing chains after the shut-down
}

TEST_F(SamplePlaybackTest, HaltThenPlayReplacesTheRunningSample) {
  PlaceSample(0x40000, 30'000, 1);
  const std::vector<uint8_t> second = PlaceSample(0x60000, 2'000, 2);
  InitBlaster();
  SetSampleRate(10000);
  PlaySample(30'000, pc::FarPtr::fromLinear(0x40000));
  PlayFor(50 * pc::kMillisecond);

  HaltSample();
  EXPECT_FALSE(sound->blaster()->dmaRunning());
  DiscardOutput();
  PlaySample(2'000, pc::FarPtr::fromLinear(0x60000));
  EXPECT_EQ(PlayUntilIdle(), second);
  // The first sample's blocks never come back.
  EXPECT_EQ(dmaLog->blocks.size(), 2u);
  EXPECT_TRUE(PlayFor(3 * pc::kSecond).empty());
  EXPECT_TRUE(SampleIdle);
}

TEST_F(SamplePlaybackTest, WithoutACardNothingTouchesIrq7) {
  InstallBlaster(0);
  const pc::FarPtr before = machine.vector(kIrq7Vector);
  const uint8_t mask = machine.pic().mask();
  InitBlaster();
  EXPECT_FALSE(BlasterFound);
  EXPECT_EQ(machine.vector(kIrq7Vector), before);
  EXPECT_EQ(machine.pic().mask(), mask);
  EXPECT_TRUE(dmaLog->blocks.empty());
}

}  // namespace
}  // namespace kv9::intro::sound::testing
