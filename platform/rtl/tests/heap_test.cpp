/*
 * Tests the heap by comparing free totals and block addresses before and after each step. Most
 * calls use the library's free functions, where a refusal arrives as a RunError; the test that
 * fills the heap calls the Heap itself, whose empty result ends the loop. A fresh fixture per test
 * means that the heap starts as one free region.
 */
#include <vector>

#include "platform/rtl/short_string.h"
#include "platform/rtl/tests/rtl_fixture.h"

namespace kv9::rtl::testing {
namespace {

class HeapTest : public RtlTest {};

TEST_F(HeapTest, TheHeapFillsTheProgramsBlockAndHandsOutNothingOutsideIt) {
  const uint32_t start = dos->layout().heapStart;
  const uint32_t total = memAvail();
  EXPECT_EQ(total, maxAvail());
  // The program's block reaches to the end of conventional memory at A0000h (640 KiB).
  EXPECT_EQ(total, 0xA0000u - start);
  EXPECT_GE(total, 400u * 1024);
  EXPECT_LE(total, 550u * 1024);

  // Blocks of an odd size take 8-byte steps and stay inside the region.
  std::vector<pc::FarPtr> blocks;
  Heap& heap = runtime->heap();
  while (auto b = heap.allocate(1001)) blocks.push_back(*b);
  ASSERT_FALSE(blocks.empty());
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_GE(blocks[i].linear(), start);
    EXPECT_LE(blocks[i].linear() + 1001, 0xA0000u);
    if (i > 0) {
      // 1001 is rounded up to 1008, the next multiple of 8, and blocks follow each other without a
      // gap.
      EXPECT_EQ(blocks[i].linear() - blocks[i - 1].linear(), 1008u);
    }
  }
  EXPECT_LT(maxAvail(), 1001u);
  EXPECT_EQ(memAvail(), total - 1008u * blocks.size());
}

TEST_F(HeapTest, FreedBlocksJoinAndTheLargestFreeBlockFollowsFragmentation) {
  const uint32_t total = memAvail();
  std::vector<pc::FarPtr> b;
  for (int i = 0; i < 6; ++i) b.push_back(getMem(1000));
  // With everything above b[5] taken, the blocks freed next are the only free memory.
  const pc::FarPtr rest = getMem(maxAvail());
  EXPECT_EQ(maxAvail(), 0u);
  freeMem(b[1], 1000);
  freeMem(b[3], 1000);
  // b[2] still separates the two holes, so the total is 2000 but the largest is 1000.
  EXPECT_EQ(maxAvail(), 1000u);
  EXPECT_EQ(memAvail(), 2000u);
  freeMem(b[2], 1000);
  EXPECT_EQ(maxAvail(), 3000u) << "neighbouring free blocks join";
  EXPECT_EQ(getMem(2500).linear(), b[1].linear()) << "the first block that fits is used";
  EXPECT_EQ(maxAvail(), 496u) << "2500 bytes take 2504";
  EXPECT_THROW(freeMem(pc::FarPtr::fromLinear(b[1].linear() + 2504), 8), RunError) << "already free";
  EXPECT_THROW(freeMem(pc::FarPtr{0x1000, 0}, 16), RunError) << "outside the heap";
  freeMem(rest, total - 6000);
  freeMem(b[5], 1000);
  // b[4] also touches the 496 bytes left over from the 2504-byte block, so they return to the top
  // with it. Only b[0] and that block stay in use.
  freeMem(b[4], 1000);
  EXPECT_EQ(maxAvail(), total - 1000 - 2504) << "blocks at the top go back to the top";
}

TEST_F(HeapTest, ReleaseToAMarkFreesEverythingAllocatedAfterIt) {
  const pc::FarPtr before = getMem(64);
  getMem(64);
  // Leaves a hole below the mark; the second block keeps it from returning to the top.
  freeMem(before, 64);
  const uint32_t avail = memAvail();
  const pc::FarPtr mark = markHeap();
  for (int i = 0; i < 100; ++i) getMem(209);
  const pc::FarPtr inBetween = getMem(100);
  getMem(100);
  // This hole lies above the mark. It must leave the free list on release, since its bytes then
  // belong to the region above the top.
  freeMem(inBetween, 100);
  releaseHeap(mark);
  EXPECT_EQ(memAvail(), avail);
  EXPECT_EQ(getMem(64).linear(), before.linear()) << "free blocks below the mark stay free";
  EXPECT_THROW(releaseHeap(pc::FarPtr::fromLinear(0xA0000)), RunError);
}

TEST_F(HeapTest, ObjectsLiveAtRealAddresses) {
  struct Node {
    ShortString<200> text;
    Node* next = nullptr;
  };
  Node* n = newObject<Node>();
  n->text = "Zeile";
  const pc::FarPtr at = farAddress(n);
  EXPECT_GE(at.linear(), dos->layout().heapStart);
  // The text is the first member and starts with its length byte, so the object's address holds 5
  // for "Zeile".
  EXPECT_EQ(machine.memory().read8(at.linear()), 5);
  EXPECT_EQ(machine.memory().read8(at.linear() + 1), 'Z');
  const uint32_t avail = memAvail();
  dispose(n);
  EXPECT_EQ(memAvail(), avail + ((sizeof(Node) + 7) / 8 * 8));
}

TEST_F(HeapTest, GivingMemoryBackToDosShrinksTheHeap) {
  getMem(10000);
  // 10000 bytes are exactly 625 paragraphs, so with a heap start on a paragraph boundary rounding
  // up leaves nothing above the top.
  const uint16_t keep = usedParagraphs();
  pc::Registers r;
  r.ax = 0x4A00;
  r.es = dos->layout().psp;
  r.bx = keep;
  // INT 21h 4Ah resizes the block at ES to BX paragraphs, and the Runtime's callback lowers the
  // heap's end.
  machine.interrupt(0x21, r);
  ASSERT_FALSE(r.carry());
  EXPECT_EQ(maxAvail(), 0u);
  EXPECT_THROW(getMem(8), RunError);
  r.ax = 0x4800;
  // 4000h paragraphs are 256 KiB.
  r.bx = 0x4000;
  machine.interrupt(0x21, r);
  EXPECT_FALSE(r.carry()) << "DOS has the rest for a child";
}

}  // namespace
}  // namespace kv9::rtl::testing
