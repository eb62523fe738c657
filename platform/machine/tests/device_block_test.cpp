/*
 * Tests how a device block is shared through its file descriptor. One test forks a child that
 * attaches to the parent's block and changes it; the others hand attach a descriptor or a block it
 * has to refuse. Refusal means a std::runtime_error, and an undamaged block serves as the control
 * case.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/device_block.h"

namespace kv9::pc {
namespace {

TEST(DeviceBlock, AChildProcessSharesTheBlockOfItsParent) {
  MachineProfile profile;
  profile.video = VideoAdapter::Ega;
  // Created before the fork, so that the child inherits the open descriptor.
  SharedDevices devices = SharedDevices::createShared(profile, HostKind::Headless);
  devices.block().clock.now = 1234;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child attaches through the inherited descriptor and moves the clock on.
    bool ok = false;
    {
      // The inner braces end this handle's life before _exit, which runs no destructors for
      // locals. The parent's final check of the attached count relies on that.
      SharedDevices child = SharedDevices::attach(devices.fd());
      ok = child.block().profile.video == VideoAdapter::Ega && child.block().clock.now == 1234;
      child.block().clock.now = 5678;
    }
    // The child reports through its exit status, since an expectation that failed here would not
    // reach the parent's test result.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  // Waiting first guarantees that the child's write to the clock is done before the parent reads
  // it.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(devices.block().clock.now, 5678);
  EXPECT_EQ(devices.block().attached.load(), 1u);
}

TEST(DeviceBlock, AttachRefusesADescriptorWithoutABlock) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  // The descriptor is open and valid, so the refusal has to come from what it refers to.
  EXPECT_THROW(SharedDevices::attach(pipeFds[0]), std::runtime_error);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

// A block damaged in one place is refused as a whole; the same block whole
// is taken up. Bools and one-byte enums are damaged through their bytes,
// as a foreign writer would.
TEST(DeviceBlock, AttachRefusesABlockWithImpossibleContents) {
  struct Damage {
    const char* what;
    std::function<void(DeviceBlock&)> apply;
  };
  // Copying the raw byte matters for bools: assigning 2 to one would store true, a legal value. It
  // writes one byte, so it suits one-byte fields only.
  const auto setByte = [](auto& field, uint8_t value) { std::memcpy(&field, &value, 1); };
  // Several cases sit just past a limit: video adapter 3 follows Hercules, which is 2, and the
  // ring's 32768 entries are exceeded by one. Each entry damages one aspect, so a missing check
  // shows up under its own label.
  const std::vector<Damage> damages = {
      {"nothing", [](DeviceBlock&) {}},
      {"clock before power-on", [](DeviceBlock& b) { b.clock.now = -1; }},
      {"time of day past midnight", [](DeviceBlock& b) { b.clock.dayTimeAtPowerOn = 25LL * 3600 * kSecond; }},
      {"month 13", [](DeviceBlock& b) { b.clock.month = 13; }},
      {"host kind", [&](DeviceBlock& b) { setByte(b.host, 7); }},
      {"video adapter", [&](DeviceBlock& b) { setByte(b.profile.video, 3); }},
      {"a held key", [&](DeviceBlock& b) { setByte(b.input.keyboard.held[30], 0x7E); }},
      {"the DAC flag", [&](DeviceBlock& b) { setByte(b.vga.dacReading, 2); }},
      {"a queued event's kind", [&](DeviceBlock& b) { setByte(b.input.events.events[9].kind, 200); }},
      {"the script status", [&](DeviceBlock& b) { setByte(b.hostState.progress.status, 99); }},
      {"more host events queued than the queue holds", [](DeviceBlock& b) { b.input.events.writeIndex = 0xEA0901; }},
      {"more key bytes pending than the keyboard holds", [](DeviceBlock& b) { b.input.keyboard.pendingCount = 17; }},
      {"more sound changes than the ring holds", [](DeviceBlock& b) { b.sound.written = SoundState::kRingSize + 1; }},
      {"more recorded samples pending than their room", [](DeviceBlock& b) { b.sound.capture.pendingCount = 5000; }},
      {"a DAC component past blue", [](DeviceBlock& b) { b.vga.dacWriteComponent = 200; }},
      {"a retrace counted from before power-on", [](DeviceBlock& b) { b.vga.timingAnchor = INT64_MIN; }},
      {"a key repeat due before power-on", [](DeviceBlock& b) { b.input.keyboard.repeatAt = INT64_MIN + 1; }},
      {"a wall clock epoch at the end of time", [](DeviceBlock& b) { b.clock.wallEpoch = INT64_MIN; }},
      {"a recording begun at the end of time",
       [&](DeviceBlock& b) {
         setByte(b.sound.capture.active, 1);
         // A nonzero rate is given so that this case does not overlap with the one below, which
         // tests a rate of zero.
         b.sound.capture.resampler = ResamplerState{.rate = 44'100, .origin = INT64_MAX - 1};
       }},
      {"a recording without a rate",
       [&](DeviceBlock& b) {
         setByte(b.sound.capture.active, 1);
         b.sound.capture.resampler = ResamplerState{.rate = 0};
       }},
  };
  for (const Damage& damage : damages) {
    // A new block for each case keeps earlier damage from causing a later refusal.
    SharedDevices parent = SharedDevices::createShared(MachineProfile{}, HostKind::Headless);
    damage.apply(parent.block());
    // The label also selects the expectation: "nothing" must stay spelled as in the table, or the
    // control case would be expected to throw.
    if (std::string(damage.what) == "nothing") {
      EXPECT_NO_THROW(SharedDevices::attach(parent.fd()));
    } else {
      EXPECT_THROW(SharedDevices::attach(parent.fd()), std::runtime_error) << damage.what;
    }
  }
}

}  // namespace
}  // namespace kv9::pc
