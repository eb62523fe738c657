#include <gtest/gtest.h>

#include "platform/host/realtime/frame_handoff.h"
#include "platform/machine/device_block.h"

namespace kv9::host {
namespace {

// The program hands a frame out only when the presenter asked, a new display
// frame began, and the screen differs from the frame last handed out.
class FrameHandoffTest : public ::testing::Test {
 protected:
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::RealTime);
  pc::DeviceBlock& d = devices.block();
  uint32_t taken = 0;
  FrameCopy copy;

  // The presenter asks, a display frame passes, the program answers.
  bool nextFrame(FramePublisher& program, uint64_t activity) {
    requestFrame(d);
    d.clock.now += 20 * pc::kMillisecond;
    program.publishIfAsked(d, activity);
    return takeFrame(d, taken, copy);
  }
};

TEST_F(FrameHandoffTest, OnlyAChangedScreenIsHandedOutAgain) {
  FramePublisher program;
  EXPECT_TRUE(nextFrame(program, 1)) << "the first frame";
  EXPECT_FALSE(nextFrame(program, 1));
  EXPECT_FALSE(nextFrame(program, 2)) << "activity that changed nothing on the screen";
  d.vga.dac[5] = 63;
  EXPECT_TRUE(nextFrame(program, 3));
  EXPECT_EQ(copy.vga->dac[5], 63);
  d.input.mouse.x = 100;
  EXPECT_TRUE(nextFrame(program, 3)) << "the pointer moved: input, no activity of the program";
}

TEST_F(FrameHandoffTest, AFrameFromAnotherProcessIsNotTakenForOurs) {
  FramePublisher parent, child;
  EXPECT_TRUE(nextFrame(parent, 7));
  // A child program draws and hands out its own screen on the same block.
  const pc::VgaState parentScreen = d.vga;
  d.vga.dac[9] = 40;
  EXPECT_TRUE(nextFrame(child, 1));
  // The parent takes over again with its own screen, its activity count as before.
  d.vga = parentScreen;
  EXPECT_TRUE(nextFrame(parent, 7));
  EXPECT_EQ(copy.vga->dac[9], parentScreen.dac[9]);
}

}  // namespace
}  // namespace kv9::host
