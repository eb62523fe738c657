// The block forms of memory access against the same accesses byte by byte:
// two machines start equal, one takes a block call, the other the byte loop,
// and planes, latches and conventional memory must end equal, for each VGA
// register state a program draws in and for blocks across the edges of the
// window, the address space and a segment.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/tests/video_rig.h"
#include "platform/machine/vga.h"
#include "platform/pc.h"

namespace kv9::pc {
namespace {

using testing::firstDifference;
using testing::Rig;
using testing::VgaSetup;

// Register states as the programs and the BIOS set them.
constexpr VgaSetup kSetups[] = {
    {"Mode13h", 0x0E, 0x0F, 0x05, 0x40, 0xFF, 0x00, 0x00},
    {"Mode13hTwoPlanes", 0x0E, 0x05, 0x05, 0x40, 0xFF, 0x00, 0x00},
    {"Chained128KWindow", 0x0E, 0x0F, 0x01, 0x40, 0xFF, 0x00, 0x00},
    {"UnchainedMapMask", 0x06, 0x0B, 0x05, 0x40, 0xFF, 0x00, 0x00},
    {"Unchained128KWindow", 0x06, 0x0F, 0x01, 0x40, 0xFF, 0x00, 0x00},
    {"LatchCopy", 0x06, 0x0F, 0x05, 0x41, 0xFF, 0x00, 0x00},
    {"LatchCopyMasked", 0x06, 0x06, 0x05, 0x41, 0xFF, 0x00, 0x00},
    {"LatchCopy128KWindow", 0x06, 0x0F, 0x01, 0x41, 0xFF, 0x00, 0x00},
    {"LatchCopyChained", 0x0E, 0x0F, 0x05, 0x41, 0xFF, 0x00, 0x00},
    {"ReadMapTwo", 0x06, 0x0F, 0x05, 0x00, 0xFF, 0x00, 0x00},
    {"ReadModeOne", 0x06, 0x0F, 0x05, 0x08, 0xFF, 0x00, 0x00},
    {"WriteModeTwoBitMask", 0x06, 0x0F, 0x05, 0x02, 0x3C, 0x00, 0x00},
    {"SetResetRotateXor", 0x06, 0x0F, 0x05, 0x00, 0xFF, 0x05, 0x1B},
    {"WriteModeThree", 0x06, 0x0F, 0x05, 0x03, 0xF0, 0x00, 0x02},
    {"TextOddEven", 0x02, 0x03, 0x0E, 0x10, 0xFF, 0x00, 0x00},
    {"EgaPlanar64K", 0x06, 0x0F, 0x05, 0x00, 0xFF, 0x00, 0x00},
};

// A block operation given as the block call and as the byte loop.
struct Operation {
  const char* name;
  enum Kind { CopyIn, CopyOut, Fill, Move } kind;
  uint32_t to, from, count;
};

constexpr Operation kOperations[] = {
    {"PictureIntoWindow", Operation::CopyIn, 0xA0000, 0, 64000},
    {"IntoWindowUnaligned", Operation::CopyIn, 0xA0003, 0, 4101},
    {"AcrossWindowStart", Operation::CopyIn, 0x9FF00, 0, 0x300},
    {"AcrossPlaneWrap", Operation::CopyIn, 0xAFF00, 0, 0x300},
    {"AcrossWindowEnd", Operation::CopyIn, 0xBFF00, 0, 0x300},
    {"AcrossOneMiB", Operation::CopyIn, 0xFFF00, 0, 0x300},
    {"WholeWindow", Operation::CopyIn, 0xA0000, 0, 0x20000},
    {"PictureOutOfWindow", Operation::CopyOut, 0, 0xA0000, 64000},
    {"OutAcrossPlaneWrap", Operation::CopyOut, 0, 0xAFFFD, 0x300},
    {"OutAcrossWindowEnd", Operation::CopyOut, 0, 0xBFF00, 0x300},
    {"OutAcrossWindowStart", Operation::CopyOut, 0, 0x9FF00, 0x300},
    {"FillScreen", Operation::Fill, 0xA0000, 0, 64000},
    {"FillAcrossWindowStart", Operation::Fill, 0x9FFF0, 0, 0x105},
    {"FillAcrossOneMiB", Operation::Fill, 0xFFFF0, 0, 0x20},
    {"LatchCopyPage", Operation::Move, 0xA0000 + 32000, 0xA0000, 16000},
    {"BandShiftUp", Operation::Move, 0xA0000, 0xA0000 + 320 * 30, 9600},
    {"BandShiftDown", Operation::Move, 0xA0000 + 320 * 30, 0xA0000, 9600},
    {"ShiftByOne", Operation::Move, 0xA0001, 0xA0000, 5000},
    {"OntoItself", Operation::Move, 0xA0100, 0xA0100, 64},
    {"MoveAcrossPlaneHalves", Operation::Move, 0xB0000, 0xAFF00, 0x200},
    {"MoveToOtherPlaneHalf", Operation::Move, 0xB0180, 0xA0100, 0x200},
    {"MoveAcrossWindowEnd", Operation::Move, 0xBFF80, 0xBFE00, 0x100},
    {"ConventionalToWindow", Operation::Move, 0xA0400, 0x12345, 20000},
    {"WindowToConventional", Operation::Move, 0x12345, 0xA0400, 20000},
    {"ConventionalOverlapping", Operation::Move, 0x20010, 0x20000, 0x1000},
    {"AcrossWindowStartMove", Operation::Move, 0x9FF80, 0xA0000, 0x100},
    {"MoveAcrossOneMiB", Operation::Move, 0x00040, 0xFFFC0, 0x100},
};

std::vector<uint8_t> pattern(size_t count) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 8));
  return bytes;
}

// Runs `op` as one block call on `block` and byte by byte on `bytes`; gives
// what each read back.
void run(const Operation& op, Memory& block, Memory& bytes, std::vector<uint8_t>& blockOut,
         std::vector<uint8_t>& bytesOut) {
  const std::vector<uint8_t> data = pattern(op.count);
  blockOut.assign(op.count, 0);
  bytesOut.assign(op.count, 0);
  switch (op.kind) {
    case Operation::CopyIn:
      block.copyIn(op.to, data);
      for (uint32_t i = 0; i < op.count; ++i) bytes.write8(op.to + i, data[i]);
      break;
    case Operation::CopyOut:
      block.copyOut(op.from, blockOut);
      for (uint32_t i = 0; i < op.count; ++i) bytesOut[i] = bytes.read8(op.from + i);
      break;
    case Operation::Fill:
      block.fill(op.to, op.count, 0x5A);
      for (uint32_t i = 0; i < op.count; ++i) bytes.write8(op.to + i, 0x5A);
      break;
    case Operation::Move:
      block.move(op.to, op.from, op.count);
      if (movesBackward(op.to, op.from, op.count)) {
        for (uint32_t i = op.count; i-- > 0;) bytes.write8(op.to + i, bytes.read8(op.from + i));
      } else {
        for (uint32_t i = 0; i < op.count; ++i) bytes.write8(op.to + i, bytes.read8(op.from + i));
      }
      break;
  }
}

class BlockAgainstBytes : public ::testing::TestWithParam<std::tuple<VgaSetup, Operation>> {};

TEST_P(BlockAgainstBytes, LeavesPlanesLatchesAndMemoryAsTheByteLoop) {
  const auto& [setup, op] = GetParam();
  const VideoAdapter adapter = std::string(setup.name).starts_with("Ega") ? VideoAdapter::Ega : VideoAdapter::Vga;
  Rig block(adapter), bytes(adapter);
  block.setUp(setup);
  bytes.setUp(setup);
  std::vector<uint8_t> blockOut, bytesOut;
  run(op, block.machine.memory(), bytes.machine.memory(), blockOut, bytesOut);
  EXPECT_EQ(firstDifference(block, bytes), "");
  EXPECT_EQ(blockOut, bytesOut) << "the bytes read";
}

INSTANTIATE_TEST_SUITE_P(VgaStates, BlockAgainstBytes,
                         ::testing::Combine(::testing::ValuesIn(kSetups), ::testing::ValuesIn(kOperations)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(HerculesBlocks, MatchTheByteLoopWithAndWithoutTheSecondPage) {
  for (const uint8_t configuration : {0x00, 0x03}) {
    for (const Operation& op : kOperations) {
      Rig block(VideoAdapter::Hercules), bytes(VideoAdapter::Hercules);
      block.machine.out(0x3BF, configuration);
      bytes.machine.out(0x3BF, configuration);
      std::vector<uint8_t> blockOut, bytesOut;
      run(op, block.machine.memory(), bytes.machine.memory(), blockOut, bytesOut);
      EXPECT_EQ(firstDifference(block, bytes), "") << op.name << " configuration " << int(configuration);
      EXPECT_EQ(blockOut, bytesOut) << op.name << " configuration " << int(configuration);
    }
  }
}

TEST(MemoryBlocks, ABlockAtSegmentOffsetRunsOnLinearlyAndWrapsAtOneMiB) {
  Rig rig(VideoAdapter::Vga);
  MachineScope scope(rig.machine);
  const std::vector<uint8_t> data = pattern(32);
  // Past offset FFFFh the block goes on into the next segment's bytes.
  copyToMemory(0x1000, 0xFFF0, data);
  for (uint32_t i = 0; i < 32; ++i) ASSERT_EQ(rig.machine.memory().read8(0x1FFF0 + i), data[i]) << i;
  // FFFF:0010 is linear 0 with the A20 line off.
  fillMemory(0xFFFF, 0x0008, 0x77, 16);
  EXPECT_EQ(rig.machine.memory().read8(0xFFFF8), 0xFF) << "ROM keeps its bytes";
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rig.machine.memory().read8(i), 0x77) << i;
  std::array<uint8_t, 32> back{};
  copyFromMemory(0x1FFF, 0x0000, back);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin()));
  // An overlapping move keeps the whole source, whichever way it overlaps.
  moveMemory(0x1FFF, 0x0004, 0x1FFF, 0x0000, 28);
  for (uint32_t i = 0; i < 28; ++i) ASSERT_EQ(rig.machine.memory().read8(0x1FFF4 + i), data[i]) << i;
}

TEST(MemoryBlocks, ABlockIntoTheWindowIsDrawingButOneOutsideTheDecodedPartIsNot) {
  // Two equal status reads with nothing in between move time to the next change.
  Rig rig(VideoAdapter::Vga);
  rig.s.graphics[gc::kMisc] = 0x05;  // A0000h 64K: B0000h is not decoded
  rig.s.crtc[crtc::kVerticalDisplayEnd] = 0x8F;
  rig.s.crtc[crtc::kOverflow] = 0x1F;
  rig.machine.waitUntil(400 * 31'778 + 1000);  // the start of a blanking stretch
  const std::vector<uint8_t> data = pattern(100);
  const auto gapOfSecondRead = [&](uint32_t linear) {
    rig.machine.memory().write8(0xA0001, 1);
    (void)rig.machine.in(0x3DA);
    rig.machine.memory().copyIn(linear, data);
    const Nanos before = rig.machine.now();
    (void)rig.machine.in(0x3DA);
    return rig.machine.now() - before;
  };
  EXPECT_EQ(gapOfSecondRead(0xA0000), kPortCost);
  EXPECT_GT(gapOfSecondRead(0xB0000), kPortCost);
}

}  // namespace
}  // namespace kv9::pc
