/*
 * Tests the DMA controller alone and then together with the Sound Blaster, which fetches its
 * samples through channel 1. The first tests call readFromMemory() themselves in place of the card
 * and look at addresses, counts and masks. The SamplePlayback tests put a sample in conventional
 * memory, start a block and let machine time run: the DSP takes a byte per sample period, and the
 * IRQ 7 handler at the end of a block acknowledges the card and starts the next one. Times and
 * levels are compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/machine/tests/sound_fixture.h"

namespace kv9::pc {
namespace {

using testing::SoundMachine;

// Programs channel 1 as the intro does: single transfer, increment, read from memory.
void programChannel1(Machine& m, uint32_t physical, uint16_t count) {
  // Channel 1 stays masked while its registers are half written, so no transfer can use a mixed
  // address; the last write unmasks it.
  m.out(0x0A, 0x05);
  m.out(0x0B, 0x49);
  // Resets the flip-flop, so that the next byte to port 02h counts as the low one. Address and
  // count each take two writes, which leaves it ready for the following pair.
  m.out(0x0C, 0x00);
  m.out(0x02, static_cast<uint8_t>(physical & 0xFF));
  m.out(0x02, static_cast<uint8_t>((physical >> 8) & 0xFF));
  // The page holds address bits 16 to 19 in a register of its own, outside the flip-flop.
  m.out(0x83, static_cast<uint8_t>((physical >> 16) & 0xFF));
  m.out(0x03, static_cast<uint8_t>(count & 0xFF));
  m.out(0x03, static_cast<uint8_t>(count >> 8));
  m.out(0x0A, 0x01);
}

TEST(Dma, AddressWrapsWithinItsPageAndTerminalCountMasksTheChannel) {
  SoundMachine s;
  auto mem = s.machine.memory().conventional();
  mem[0x1FFFE] = 1;
  mem[0x1FFFF] = 2;
  mem[0x10000] = 3;
  mem[0x10001] = 4;
  // A marker: 99 would turn up as the third byte if the address ran on from 1FFFFh to 20000h
  // instead of wrapping to 10000h.
  mem[0x20000] = 99;
  programChannel1(s.machine, 0x1FFFE, 3);
  Dma& dma = s.sound->dma();
  std::vector<uint8_t> got;
  std::vector<bool> tc;
  // Ends by itself, because the terminal count masks the channel and a masked channel gives no
  // value.
  while (auto t = dma.readFromMemory(1)) {
    got.push_back(t->value);
    tc.push_back(t->terminalCount);
  }
  EXPECT_EQ(got, (std::vector<uint8_t>{1, 2, 3, 4})) << "count 3 is four bytes; no carry into page 1";
  EXPECT_EQ(tc, (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(dma.masked(1));
  EXPECT_EQ(s.machine.in(0x08) & 0x0F, 0x02) << "status shows channel 1's terminal count";
  EXPECT_EQ(s.machine.in(0x08) & 0x0F, 0x00) << "and reading it cleared it";
}

TEST(Dma, RegistersReadBackThroughTheFlipFlopAndMasksFollowTheirPorts) {
  SoundMachine s;
  programChannel1(s.machine, 0x3ABCD, 0x1234);
  s.machine.out(0x0C, 0);
  EXPECT_EQ(s.machine.in(0x02), 0xCD);
  EXPECT_EQ(s.machine.in(0x02), 0xAB);
  EXPECT_EQ(s.machine.in(0x03), 0x34);
  EXPECT_EQ(s.machine.in(0x03), 0x12);
  EXPECT_EQ(s.machine.in(0x83), 0x03);
  EXPECT_EQ(s.sound->dma().physicalAddress(1), 0x3ABCDu);

  Dma& dma = s.sound->dma();
  EXPECT_TRUE(dma.readyToRead(1));
  // Port 0Fh sets all four masks at once, one bit per channel: 02h masks channel 1 alone. Port 0Eh
  // then clears them all, and 0Dh, the master clear, sets them all.
  s.machine.out(0x0F, 0x02);
  EXPECT_TRUE(dma.masked(1));
  s.machine.out(0x0E, 0);
  EXPECT_FALSE(dma.masked(1));
  s.machine.out(0x0D, 0);
  EXPECT_TRUE(dma.masked(0) && dma.masked(1) && dma.masked(2) && dma.masked(3));
  EXPECT_FALSE(dma.readFromMemory(1).has_value());
}

TEST(Dma, TransfersNeverReachBeyondConventionalMemory) {
  SoundMachine s;
  Dma& dma = s.sound->dma();
  // From 9FFFFh the address wraps to 90000h and stays in memory; the other two start above it and
  // must read FFh. Count 0Fh gives 16 transfers in each case.
  for (const uint32_t physical : {0x9FFFFu, 0xA0000u, 0xFFFF0u}) {
    programChannel1(s.machine, physical, 0x0F);
    int taken = 0;
    while (auto t = dma.readFromMemory(1)) {
      if (physical >= 0xA0000) {
        EXPECT_EQ(t->value, 0xFF);
      }
      ++taken;
    }
    EXPECT_EQ(taken, 16);
  }
  // Decrementing from address 0 wraps to FFFFh of the same page.
  programChannel1(s.machine, 0x50000, 1);
  // 69h is 49h with the decrement bit set. It has to follow programChannel1, which writes 49h.
  s.machine.out(0x0B, 0x69);
  s.sound->dma().readFromMemory(1);
  EXPECT_EQ(dma.physicalAddress(1), 0x5FFFFu);
}

// The intro's sample player: blocks of at most 16 380 bytes, the next block
// started from the IRQ 7 handler.
class SamplePlayback : public ::testing::Test {
 protected:
  static constexpr uint16_t kBase = 0x220;
  // The longest sample, 40 000 bytes, ends at 2D08Fh, so no block reaches the DMA's page wrap at
  // 30000h.
  static constexpr uint32_t kBuffer = 0x23450;  // physical address of the sample

  void SetUp() override {
    ASSERT_TRUE(s.dspReset());
    s.dspWrite(0xD1);
    s.machine.setVector(0x0F, s.machine.addHandler([this] {
      irqTimes.push_back(s.machine.now());
      // Reading this port lowers the card's interrupt line. Without it the end of the next block
      // would make no new edge, so it comes before startBlock().
      s.machine.in(kBase + 0x0E);
      s.machine.out(0x20, 0x20);
      if (programmed < total) startBlock();
    }));
    s.machine.out(0x21, static_cast<uint8_t>(s.machine.in(0x21) & 0x7F));
  }

  void setRate(uint8_t timeConstant) {
    // A byte lasts 256 minus the time constant in microseconds: 156 gives 100 µs, which is 10 000
    // Hz.
    s.dspWrite(0x40);
    s.dspWrite(timeConstant);
  }

  void play(uint32_t length) {
    total = length;
    programmed = 0;
    // The IRQ 7 handler calls startBlock() too, so interrupts stay off until the first block's
    // registers, DSP bytes and counters are complete.
    s.machine.cli();
    startBlock();
    s.machine.sti();
  }

  void startBlock() {
    // At least one byte must be left to play: with n = 0 the count n - 1 would wrap to FFFFh. The
    // handler checks this before it calls.
    const uint32_t n = std::min<uint32_t>(total - programmed, 16'380);
    const uint16_t count = static_cast<uint16_t>(n - 1);
    programChannel1(s.machine, kBuffer + programmed, count);
    s.dspWrite(0x14);
    s.dspWrite(static_cast<uint8_t>(count & 0xFF));
    s.dspWrite(static_cast<uint8_t>(count >> 8));
    // The block starts with the last byte of its length, and its first sample sounds at that
    // moment.
    blockStarts.push_back(s.machine.now() - kPortCost);
    blockSizes.push_back(n);
    programmed += n;
  }

  // Sample bytes where each differs from the one before, so every byte is a change.
  void fillSample(uint32_t length) {
    auto mem = s.machine.memory().conventional();
    // Neighbours differ by 37 or by 163 and values stay within 10h to D7h, so each byte, the first
    // after the resting 80h included, moves the level.
    for (uint32_t i = 0; i < length; ++i) mem[kBuffer + i] = static_cast<uint8_t>(0x10 + (i * 37) % 200);
  }
  uint8_t sampleByte(uint32_t i) { return s.machine.memory().conventional()[kBuffer + i]; }

  SoundMachine s;
  uint32_t total = 0, programmed = 0;
  std::vector<Nanos> irqTimes, blockStarts;
  std::vector<uint32_t> blockSizes;
};

TEST_F(SamplePlayback, ALongSamplePlaysInThreeBlocksWithAnInterruptAtEachEnd) {
  constexpr uint32_t kLength = 40'000;
  fillSample(kLength);
  setRate(156);  // 10 000 Hz
  s.drain();
  play(kLength);
  // 4 s of sound is more than the ring holds: take it as a host would.
  std::vector<SoundChange> changes;
  // Fifty steps of 100 ms make 5 s, enough for the 4 s of sound.
  for (int step = 0; step < 50; ++step) {
    s.machine.waitUntil(s.machine.now() + 100 * kMillisecond);
    for (const SoundChange& c : s.drain()) changes.push_back(c);
  }

  EXPECT_EQ(blockSizes, (std::vector<uint32_t>{16'380, 16'380, 7'240}));
  ASSERT_EQ(irqTimes.size(), 3u);
  const Nanos period = 100 * kMicrosecond;
  for (size_t b = 0; b < 3; ++b) {
    // The interrupt comes one full period after the last sample begins: 16 380 bytes at 100 µs end
    // 1.638 s after the start.
    EXPECT_EQ(irqTimes[b], blockStarts[b] + blockSizes[b] * period) << "block " << b;
  }
  ASSERT_EQ(changes.size(), kLength);
  size_t i = 0;
  for (size_t b = 0; b < 3; ++b) {
    for (uint32_t k = 0; k < blockSizes[b]; ++k, ++i) {
      ASSERT_EQ(changes[i].level, (sampleByte(static_cast<uint32_t>(i)) - 0x80) * kDacStep) << "byte " << i;
      ASSERT_EQ(changes[i].time, blockStarts[b] + k * period) << "byte " << i;
    }
  }
  EXPECT_FALSE(s.sound->blaster()->dmaRunning());
}

TEST_F(SamplePlayback, TimeConstantsGiveTheirRates) {
  struct Case {
    uint8_t timeConstant;
    int64_t hz;
  };
  for (const Case c : {Case{145, 9009}, Case{156, 10'000}, Case{206, 20'000}}) {
    irqTimes.clear();
    blockStarts.clear();
    blockSizes.clear();
    fillSample(1000);
    setRate(c.timeConstant);
    play(1000);
    s.machine.waitUntil(s.machine.now() + 200 * kMillisecond);
    ASSERT_EQ(irqTimes.size(), 1u) << int{c.timeConstant};
    const Nanos took = irqTimes[0] - blockStarts[0];
    // For 145 a byte lasts 111 µs and the block 111 ms; 1000 bytes in that time give 9009 Hz after
    // integer division.
    EXPECT_EQ(1000 * kSecond / took, c.hz) << int{c.timeConstant};
  }
}

TEST_F(SamplePlayback, HaltStopsTheTransferAndContinueResumesIt) {
  fillSample(2000);
  setRate(206);  // 50 µs a byte: 100 ms for the block
  play(2000);
  // About 400 of the 2000 bytes have played by now, so the halt falls well inside the block.
  s.machine.waitUntil(s.machine.now() + 20 * kMillisecond);
  s.dspWrite(0xD0);
  s.drain();
  const uint16_t countAtHalt = s.sound->dma().currentCount(1);
  s.machine.waitUntil(s.machine.now() + 500 * kMillisecond);
  EXPECT_TRUE(irqTimes.empty());
  EXPECT_TRUE(s.drain().empty()) << "the DAC holds while halted";
  EXPECT_EQ(s.sound->dma().currentCount(1), countAtHalt);

  s.dspWrite(0xD4);
  s.machine.waitUntil(s.machine.now() + 500 * kMillisecond);
  EXPECT_EQ(irqTimes.size(), 1u);
  // The count passes zero on the last byte and wraps to FFFFh.
  EXPECT_EQ(s.sound->dma().currentCount(1), 0xFFFF) << "every byte was taken";
}

TEST_F(SamplePlayback, AMaskedChannelStallsTheDspUntilItIsUnmasked) {
  fillSample(100);
  setRate(206);
  play(100);
  s.machine.out(0x0A, 0x05);
  s.drain();
  s.machine.waitUntil(s.machine.now() + 50 * kMillisecond);
  EXPECT_TRUE(irqTimes.empty());
  s.machine.out(0x0A, 0x01);
  s.machine.waitUntil(s.machine.now() + 50 * kMillisecond);
  EXPECT_EQ(irqTimes.size(), 1u);
  // Slightly fewer than 100, as the first bytes may have been taken before the mask was set, and
  // their changes went with the drain above.
  EXPECT_GE(s.drain().size(), 98u);
}

TEST_F(SamplePlayback, WithoutAnAcknowledgeTheCardRaisesNoSecondInterrupt) {
  fillSample(200);
  setRate(206);
  // Replaces the handler from SetUp(); it starts no further block, but 100 bytes fit into one and
  // last only 5 ms.
  s.machine.setVector(0x0F, s.machine.addHandler([this] {
    irqTimes.push_back(s.machine.now());
    s.machine.out(0x20, 0x20);  // end of interrupt at the PIC, but base + 0Eh is not read
  }));
  play(100);
  s.machine.waitUntil(s.machine.now() + 20 * kMillisecond);
  ASSERT_EQ(irqTimes.size(), 1u);
  play(100);
  s.machine.waitUntil(s.machine.now() + 20 * kMillisecond);
  EXPECT_EQ(irqTimes.size(), 1u) << "the card's line is still up: no new edge";
  // The read lowers the line, so the next block's end makes an edge again. The interrupt missed in
  // between is not made up for: the total is 2, not 3.
  s.machine.in(kBase + 0x0E);
  play(100);
  s.machine.waitUntil(s.machine.now() + 20 * kMillisecond);
  EXPECT_EQ(irqTimes.size(), 2u);
}

}  // namespace
}  // namespace kv9::pc
