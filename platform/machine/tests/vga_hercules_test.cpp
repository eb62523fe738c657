/*
 * Runs a headless machine with a Hercules card and checks it from both sides: programs' accesses
 * go through ports and memory, and results are read from the card's shared state. The
 * configuration switch at 3BFh decides which mode bits and which memory take effect. In the status
 * test the port reads themselves move machine time on.
 */
#include <gtest/gtest.h>

#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

class HerculesTest : public ::testing::Test {
 protected:
  static SharedDevices make() {
    MachineProfile profile;
    profile.video = VideoAdapter::Hercules;
    return SharedDevices::createPrivate(profile, HostKind::Headless);
  }
  // Members are built in this order: the machine and the card both use the block that devices
  // owns.
  SharedDevices devices = make();
  Machine machine{devices.block()};
  Hercules card{machine, devices.block().hercules};
  HerculesState& s = devices.block().hercules;
};

TEST_F(HerculesTest, TheSecondPageAndGraphicsNeedTheConfigurationSwitch) {
  machine.memory().write8(0xB8000, 0x11);
  EXPECT_EQ(s.memory[0x8000], 0x00);
  EXPECT_EQ(machine.memory().read8(0xB8000), 0xFF);
  machine.out(0x3B8, 0x8A);
  EXPECT_EQ(s.modeControl, 0x08) << "graphics and page 1 masked";

  machine.out(0x3BF, 0x03);
  machine.memory().write8(0xB8000, 0x11);
  // Pixel x = 8 is byte 1 of its 90-byte line, so the offset is 2000h + 90 + 1 = 205Bh.
  machine.memory().write8(0xB0000 + 0x2000 + 90 + 1, 0x80);
  EXPECT_EQ(s.memory[0x8000], 0x11);
  EXPECT_EQ(s.memory[hercules::graphicsOffset(8, 5)], 0x80) << "row 5 lies in bank 1, line 1";
  // The earlier write was masked when it was made, so the mode has to be written again after the
  // switch.
  machine.out(0x3B8, 0x8A);
  EXPECT_EQ(s.modeControl, 0x8A);
  EXPECT_EQ(machine.memory().read8(0xA0000), 0xFF) << "nothing answers at A0000h";
}

TEST_F(HerculesTest, CrtcIndexAndDataPorts) {
  machine.out(0x3B4, 0x0E);
  machine.out(0x3B5, 0x07);
  machine.out(0x3B4, 0x01);
  machine.out(0x3B5, 0x2D);
  EXPECT_EQ(s.crtc[0x01], 0x2D);
  machine.out(0x3B4, 0x0E);
  EXPECT_EQ(machine.in(0x3B5), 0x07);
}

TEST_F(HerculesTest, StatusBitSevenDropsDuringVerticalRetraceAboutFiftyTimesASecond) {
  const Nanos end = machine.now() + kSecond;
  int retraces = 0;
  int horizontalEdges = 0;
  uint8_t was = machine.in(0x3BA);
  while (machine.now() < end) {
    const uint8_t v = machine.in(0x3BA);
    if (!(v & 0x80) && (was & 0x80)) ++retraces;
    if ((v & 0x01) && !(was & 0x01)) ++horizontalEdges;
    was = v;
  }
  EXPECT_GE(retraces, 49);
  EXPECT_LE(retraces, 50);
  // 18,432 lines a second over about 50 frames gives roughly 370 lines a frame, blanked ones
  // included.
  EXPECT_NEAR(horizontalEdges, 18'432, 20);
}

}  // namespace
}  // namespace kv9::pc
