/*
 * Tests how DOS hands out conventional memory through INT 21h functions 48h (allocate), 49h
 * (release) and 4Ah (resize). Sizes and addresses are in paragraphs of 16 bytes, and each block is
 * preceded by a header of one paragraph, which explains the extra 1 in the sums. The program
 * starts out owning everything up to 640 KB, so a test shrinks that block before it allocates.
 * Static tables are placed separately, in the data segment.
 */
#include "platform/dos/tests/dos_fixture.h"

namespace kv9::dos::testing {
namespace {

class DosMemory : public DosTest {
 protected:
  DosMemory() { boot(); }
  pc::Registers mem(uint8_t function, uint16_t bx, uint16_t es = 0) {
    pc::Registers r;
    r.ax = static_cast<uint16_t>(function << 8);
    r.bx = bx;
    r.es = es;
    return call(r);
  }
};

TEST_F(DosMemory, TheProgramOwnsTheRestOfConventionalMemoryAndTheHeapIsRealistic) {
  const ProgramLayout& l = dos->layout();
  EXPECT_LT(l.environment, l.psp);
  EXPECT_EQ(l.blockEnd, 0xA0000u);
  const uint32_t heap = l.blockEnd - l.heapStart;
  EXPECT_GE(heap, 400u * 1024);
  EXPECT_LE(heap, 550u * 1024);
  EXPECT_EQ(machine.memory().read16(pc::FarPtr{l.psp, 0x2C}.linear()), l.environment);
  EXPECT_EQ(machine.memory().read16(pc::FarPtr{l.psp, 0x02}.linear()), 0xA000);
  pc::Registers r;
  r.ax = 0x6200;
  EXPECT_EQ(call(r).bx, l.psp);

  // Nothing is free until the program gives memory back.
  const pc::Registers none = mem(0x48, 1);
  EXPECT_TRUE(none.carry());
  EXPECT_EQ(none.ax, code(DosError::NotEnoughMemory));
  // On failure BX gives the largest free block, here none.
  EXPECT_EQ(none.bx, 0);
}

TEST_F(DosMemory, ResizeAllocateAndReleaseWorkOnTheArena) {
  const uint16_t psp = dos->layout().psp;
  uint32_t reported = 0;
  dos->onProgramBlockResized([&](uint32_t end) { reported = end; });
  ASSERT_FALSE(mem(0x4A, 0x2000, psp).carry());
  EXPECT_EQ(dos->programBlockEnd(), (uint32_t{psp} + 0x2000) << 4);
  EXPECT_EQ(reported, dos->programBlockEnd());

  // The 1 is the free block's header. With a PSP at 0x1000, for example, 0x6FFF paragraphs would
  // be left.
  const uint16_t free = static_cast<uint16_t>(0xA000 - psp - 0x2000 - 1);
  const pc::Registers tooMuch = mem(0x48, 0xFFFF);
  EXPECT_EQ(tooMuch.ax, code(DosError::NotEnoughMemory));
  EXPECT_EQ(tooMuch.bx, free);

  const pc::Registers a = mem(0x48, 0x100);
  ASSERT_FALSE(a.carry());
  EXPECT_EQ(a.ax, psp + 0x2000 + 1);
  const pc::Registers b = mem(0x48, 0x100);
  ASSERT_FALSE(b.carry());
  EXPECT_FALSE(mem(0x49, 0, a.ax).carry());
  EXPECT_EQ(mem(0x49, 0, a.ax).ax, code(DosError::InvalidBlock)) << "a block is released once";
  EXPECT_EQ(mem(0x49, 0, 0x1234).ax, code(DosError::InvalidBlock));
  // The program's block cannot grow into b; it can take back the free block before it.
  const pc::Registers grow = mem(0x4A, 0x3000, psp);
  EXPECT_EQ(grow.ax, code(DosError::NotEnoughMemory));
  // The released block adds its 0x100 paragraphs and its header to the 0x2000 already owned, which
  // makes 0x2101; the header of `b` follows directly. The resize below takes exactly that much.
  EXPECT_EQ(grow.bx, 0x2000 + 0x100 + 1);
  EXPECT_FALSE(mem(0x4A, 0x2101, psp).carry());
  EXPECT_FALSE(mem(0x49, 0, b.ax).carry());
  EXPECT_FALSE(mem(0x4A, static_cast<uint16_t>(0xA000 - psp), psp).carry()) << "back to the whole memory";
}

TEST_F(DosMemory, ADamagedChainIsReportedNotFollowed) {
  const uint16_t psp = dos->layout().psp;
  mem(0x4A, 0x2000, psp);
  // Overwrites the header's first byte, the mark by which DOS recognises a block.
  machine.memory().write8(uint32_t(psp + 0x2000) << 4, 'X');  // the free block's header
  EXPECT_EQ(mem(0x48, 0x10).ax, code(DosError::ArenaTrashed));
  EXPECT_EQ(mem(0x4A, 0x1000, psp).ax, code(DosError::ArenaTrashed));
}

TEST_F(DosMemory, StaticTablesGetAddressesInTheDataSegment) {
  const std::vector<uint8_t> font(4096, 0x5A);
  const pc::FarPtr a = dos->placeStatic(font);
  const pc::FarPtr b = dos->placeStatic(std::vector<uint8_t>{1, 2, 3});
  EXPECT_EQ(a.segment, dos->layout().data);
  // The second table follows the first without a gap.
  EXPECT_EQ(b.offset, 4096);
  EXPECT_EQ(machine.memory().read8(a.plus(4095).linear()), 0x5A);
  EXPECT_EQ(machine.memory().read8(b.plus(2).linear()), 3);
  // 65536 bytes would fill a whole segment, and 4099 are already taken.
  EXPECT_THROW(dos->placeStatic(std::vector<uint8_t>(65536)), std::length_error);
}

}  // namespace
}  // namespace kv9::dos::testing
