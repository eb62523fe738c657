#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/host/realtime/frame_handoff.h"
#include "platform/machine/device_block.h"

namespace kv9::host {
namespace {

// The presenter's side as a copy: the frame last handed out, if newer than
// `lastSequence` (then updated) and not being written this moment.
struct FrameCopy {
  std::unique_ptr<pc::VgaState> vga = std::make_unique<pc::VgaState>();
  std::unique_ptr<pc::HerculesState> hercules = std::make_unique<pc::HerculesState>();
  pc::MouseState mouse;
  pc::Nanos time = 0;
};

bool takeFrame(pc::DeviceBlock& d, uint32_t& lastSequence, FrameCopy& out) {
  if (d.frame.sequence.load(std::memory_order_relaxed) == lastSequence) return false;
  const HeldFrame held(d);
  if (!held || held.sequence() == lastSequence) return false;  // being written: next time
  const pc::FrameState& f = held.frame();
  *out.vga = f.vga;
  *out.hercules = f.hercules;
  out.mouse = f.mouse;
  out.time = f.time;
  lastSequence = held.sequence();
  return true;
}

// The presenter asks, a display frame passes, the program answers; whether
// the presenter then took a new frame.
bool nextFrame(pc::DeviceBlock& d, FramePublisher& program, uint64_t activity, uint32_t& taken, FrameCopy& copy) {
  requestFrame(d);
  d.clock.now += 20 * pc::kMillisecond;
  program.publishIfAsked(d, activity);
  return takeFrame(d, taken, copy);
}

// The program hands a frame out only when the presenter asked, a new display
// frame began, and the screen differs from the frame last handed out.
class FrameHandoffTest : public ::testing::Test {
 protected:
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::RealTime);
  pc::DeviceBlock& d = devices.block();
  uint32_t taken = 0;
  FrameCopy copy;

  bool nextFrame(FramePublisher& program, uint64_t activity) { return host::nextFrame(d, program, activity, taken, copy); }
};

TEST_F(FrameHandoffTest, ARequestWakesTheProgramOnlyWhenTheLastOneIsStillUnanswered) {
  FramePublisher program;
  const uint32_t before = d.wake.load();
  requestFrame(d);
  EXPECT_EQ(d.wake.load(), before) << "a running program answers at its next call";
  d.clock.now += 20 * pc::kMillisecond;
  program.publishIfAsked(d, 1);
  requestFrame(d);
  EXPECT_EQ(d.wake.load(), before) << "the last request was answered";
  requestFrame(d);
  EXPECT_NE(d.wake.load(), before) << "a program asleep past a whole look is woken";
}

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

// Only the memory of the adapter the machine has is shown, so only its
// changes make a new frame.
TEST(FrameHandoff, OnlyTheShownAdaptersChangesCount) {
  for (const pc::VideoAdapter adapter : {pc::VideoAdapter::Vga, pc::VideoAdapter::Hercules}) {
    SCOPED_TRACE(adapter == pc::VideoAdapter::Vga ? "VGA" : "Hercules");
    pc::MachineProfile profile;
    profile.video = adapter;
    pc::SharedDevices devices = pc::SharedDevices::createPrivate(profile, pc::HostKind::RealTime);
    pc::DeviceBlock& d = devices.block();
    FramePublisher program;
    uint32_t taken = 0;
    FrameCopy copy;
    ASSERT_TRUE(nextFrame(d, program, 1, taken, copy));
    const bool vgaShown = adapter != pc::VideoAdapter::Hercules;
    d.vga.planes[0][100] ^= 0x5A;
    EXPECT_EQ(nextFrame(d, program, 2, taken, copy), vgaShown) << "a change in VGA memory";
    d.hercules.memory[100] ^= 0x5A;
    EXPECT_EQ(nextFrame(d, program, 3, taken, copy), !vgaShown) << "a change in Hercules memory";
    if (vgaShown) {
      EXPECT_EQ(copy.vga->planes[0][100], d.vga.planes[0][100]);
    } else {
      EXPECT_EQ(copy.hercules->memory[100], d.hercules.memory[100]);
    }
  }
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

// While one side copies the frame, the other does not wait: the presenter
// looks again later, the program answers the request at a later call. A lock
// left by a process that died is taken over.
TEST_F(FrameHandoffTest, ABusyFrameIsTakenLaterAndADeadHolderIsOvercome) {
  FramePublisher program;
  ASSERT_TRUE(nextFrame(program, 1));
  d.frame.holder.store(static_cast<uint32_t>(getpid()));  // another thread of ours copies
  d.vga.dac[1] = 7;
  EXPECT_FALSE(nextFrame(program, 2));
  EXPECT_EQ(d.frame.requested.load(), 1u) << "the request stays open";

  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  d.frame.holder.store(static_cast<uint32_t>(gone));
  EXPECT_TRUE(nextFrame(program, 2));
  EXPECT_EQ(copy.vga->dac[1], 7);
  EXPECT_EQ(d.frame.holder.load(), 0u);
}

// The presenter reads the frame where it lies: while it holds it, the
// program leaves it alone and answers the request once it is let go.
TEST_F(FrameHandoffTest, AFrameHeldByThePresenterIsWrittenOnlyAfterItIsLetGo) {
  FramePublisher program;
  ASSERT_TRUE(nextFrame(program, 1));
  {
    const HeldFrame held(d);
    ASSERT_TRUE(held);
    EXPECT_FALSE(HeldFrame(d)) << "one holder at a time";
    d.vga.dac[2] = 9;
    requestFrame(d);
    d.clock.now += 20 * pc::kMillisecond;
    program.publishIfAsked(d, 2);
    EXPECT_NE(held.frame().vga.dac[2], 9);
    EXPECT_EQ(d.frame.requested.load(), 1u) << "the request stays open";
  }
  d.clock.now += 20 * pc::kMillisecond;
  program.publishIfAsked(d, 2);
  const HeldFrame held(d);
  ASSERT_TRUE(held);
  EXPECT_EQ(held.frame().vga.dac[2], 9);
  EXPECT_NE(held.sequence(), taken);
}

// The blocks of the video state the program wrote are marked for the
// presenter until it takes them, across frames it did not take.
TEST_F(FrameHandoffTest, TheBlocksWrittenAreMarkedUntilThePresenterTakesThem) {
  FramePublisher program;
  const auto blockOf = [&](const void* p) {
    return static_cast<size_t>(static_cast<const uint8_t*>(p) - reinterpret_cast<const uint8_t*>(&d.vga)) /
           pc::VgaBlocks::kBlock;
  };
  const auto marked = [](const pc::VgaBlocks& b) {
    std::vector<size_t> out;
    for (size_t i = 0; i < b.bits.size() * 64; ++i) {
      if ((b.bits[i / 64] >> (i % 64)) & 1) out.push_back(i);
    }
    return out;
  };
  d.vga.planes[0][0] = 1;
  ASSERT_TRUE(nextFrame(program, 1));
  { HeldFrame(d).takeVgaWritten(); }

  d.vga.planes[2][0x1234] = 7;
  ASSERT_TRUE(nextFrame(program, 2));
  d.vga.dac[40] = 9;
  ASSERT_TRUE(nextFrame(program, 3));
  std::vector<size_t> want{blockOf(&d.vga.planes[2][0x1234]), blockOf(&d.vga.dac[40])};
  std::ranges::sort(want);
  HeldFrame held(d);
  ASSERT_TRUE(held);
  EXPECT_EQ(marked(held.takeVgaWritten()), want);
  EXPECT_TRUE(marked(held.takeVgaWritten()).empty()) << "taken once";
}

// A presenter thread and a program thread at full speed: every frame taken is
// whole (all of its bytes from the same drawing) and newer than the one before.
TEST_F(FrameHandoffTest, FramesBetweenThreadsAreWholeAndInOrder) {
  constexpr int kFrames = 400;
  std::atomic<bool> sawLast{false};
  std::thread programThread([&] {
    FramePublisher program;
    for (uint64_t i = 1; !sawLast.load(); ++i) {
      const int drawing = static_cast<int>(std::min<uint64_t>(i, kFrames));
      for (auto& plane : d.vga.planes) plane.fill(static_cast<uint8_t>(drawing));
      d.clock.now = drawing * 20 * pc::kMillisecond + static_cast<pc::Nanos>(i);
      program.publishIfAsked(d, i);
      std::this_thread::yield();
    }
  });
  pc::Nanos last = -1;
  int taken = 0, broken = 0;
  uint32_t seen = 0;
  while (!sawLast.load()) {
    requestFrame(d);
    if (!takeFrame(d, seen, copy)) {
      std::this_thread::yield();
      continue;
    }
    ++taken;
    const auto drawing = static_cast<uint8_t>(copy.time / (20 * pc::kMillisecond));
    for (const auto& plane : copy.vga->planes) broken += std::count_if(plane.begin(), plane.end(), [&](uint8_t b) { return b != drawing; });
    EXPECT_GT(copy.time, last);
    last = copy.time;
    if (copy.time / (20 * pc::kMillisecond) == kFrames) sawLast.store(true);
  }
  programThread.join();
  EXPECT_EQ(broken, 0);
  EXPECT_GT(taken, 1);
}

}  // namespace
}  // namespace kv9::host
