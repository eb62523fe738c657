/*
 * Runs emulated machines whose programs drive the sound ports, records their output through
 * WavRecorder and checks the resulting WAV bytes. RecordingHost links the two: it lets machine
 * time pass without waiting and may pump the recorder whenever the machine asks for service.
 * playRamp produces a known sawtooth, recordRamp turns it into a file, and the small byte readers
 * take that file apart again. The later tests start a recording on an overflowed ring and carry
 * one recording across a fork, where the shared device block holds the common state.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/audio/wav_header.h"
#include "platform/host/audio/wav_recorder.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound_hardware.h"
#include "platform/machine/sound_signal.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace kv9::host {
namespace {

using pc::kMillisecond;
using pc::Machine;

std::vector<uint8_t> readFile(const std::string& path) {
  const std::string bytes = tests::readFile(path);
  return {bytes.begin(), bytes.end()};
}

// Lowest byte first. The top byte is widened before the shift because, promoted to int, 0xFF << 24
// would run into the sign bit.
uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}

std::vector<int16_t> samplesOf(const std::vector<uint8_t>& file) {
  std::vector<int16_t> s;
  // Stops before a lone last byte, so an odd file length cannot cause a read past the end. Bytes
  // 00 80 give -32768.
  for (size_t i = kWavHeaderSize; i + 1 < file.size(); i += 2) {
    s.push_back(static_cast<int16_t>(file[i] | (file[i + 1] << 8)));
  }
  return s;
}

// The recordings of all tests, in one folder that goes when the tests end.
std::string tempPath(const std::string& name) {
  static const tests::TempFolder folder("wav-recorder");
  return (folder / name).string();
}

// The headless host's part in a recording: pump at platform calls.
class RecordingHost : public pc::HostLink {
 public:
  Nanos pace(Nanos target) override { return target; }
  // With kNever there is no target to move to, so time goes forward in 1 ms steps; otherwise it
  // goes straight to the target.
  Nanos idle(Machine& m, pc::PollKind, Nanos target) override {
    return target == pc::kNever ? m.now() + kMillisecond : target;
  }
  void service(Machine& m) override {
    if (recorder && pumpEveryCall) recorder->pump(m.now());
  }
  std::optional<WavRecorder> recorder;
  bool pumpEveryCall = true;
};

// A program that plays a ramp from the timer interrupt at 8 kHz, as the
// reader's music does, for `duration` of machine time.
void playRamp(Machine& m, Nanos duration) {
  // Waits until bit 7 of the port reads clear before it hands over the byte, so commands and their
  // data arrive in order.
  auto write = [&m](uint8_t v) {
    while (m.in(0x22C) & 0x80) {
    }
    m.out(0x22C, v);
  };
  m.out(0x226, 1);
  m.out(0x226, 0);
  while (!(m.in(0x22E) & 0x80)) {
  }
  m.in(0x22A);
  write(0xD1);
  uint8_t level = 0;
  m.setVector(8, m.addHandler([&] {
    write(0x10);
    write(level);
    // Wraps from 252 back to 0, which makes the steep edge of the sawtooth after 64 steps.
    level = static_cast<uint8_t>(level + 4);
    m.out(0x20, 0x20);
  }));
  m.out(0x43, 0x36);
  // The divisor goes in low byte first: 149 from the timer's 1,193,182 Hz input gives about 8,008
  // interrupts a second.
  m.out(0x40, 149);
  m.out(0x40, 0);
  m.waitUntil(m.now() + duration);
  m.out(0x43, 0x36);
  // A divisor of 0 counts as 65,536, which slows the timer to about 18.2 interrupts a second.
  m.out(0x40, 0);
  m.out(0x40, 0);
}

// With pumpEveryCall false, the host takes nothing from the ring while the ramp plays; finish()
// then renders all 200 ms at once. Comparing both ways of recording shows whether the samples
// depend on when pump() runs.
std::vector<uint8_t> recordRamp(const std::string& path, bool pumpEveryCall) {
  auto devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  Machine machine(devices.block());
  auto sound = pc::installSound(machine);
  RecordingHost host;
  host.pumpEveryCall = pumpEveryCall;
  machine.setHost(&host);
  // Moves the clock off zero first, so the recording has to count its samples from its own start
  // time.
  machine.spend(3 * kMillisecond);
  host.recorder.emplace(WavRecorder::start(devices.block().sound, path, machine.now()));
  playRamp(machine, 200 * kMillisecond);
  host.recorder->finish(machine.now());
  host.recorder.reset();
  // The host is declared after the machine and so is destroyed before it; the machine must let go
  // of the pointer first.
  machine.setHost(nullptr);
  return readFile(path);
}

TEST(WavRecorder, HeaderDescribesTheSamplesAndTheFileIsTheSameEveryRun) {
  const std::vector<uint8_t> a = recordRamp(tempPath("ramp_a.wav"), true);
  const std::vector<uint8_t> b = recordRamp(tempPath("ramp_b.wav"), false);
  ASSERT_GT(a.size(), kWavHeaderSize);
  EXPECT_EQ(a, b) << "the samples depend on the stamps only, not on when the recorder ran";

  EXPECT_EQ(std::memcmp(a.data(), "RIFF", 4), 0);
  // The size field leaves out the tag and itself, 8 bytes. With 8,820 samples, 17,640 data bytes,
  // it holds 17,676.
  EXPECT_EQ(u32At(a, 4), a.size() - 8);
  EXPECT_EQ(std::memcmp(a.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u32At(a, 16), 16u);
  EXPECT_EQ(a[20] | (a[21] << 8), 1);   // PCM
  EXPECT_EQ(a[22] | (a[23] << 8), 1);   // mono
  EXPECT_EQ(u32At(a, 24), kOutputRate);
  EXPECT_EQ(u32At(a, 28), kOutputRate * 2);
  EXPECT_EQ(a[32] | (a[33] << 8), 2);
  EXPECT_EQ(a[34] | (a[35] << 8), 16);
  EXPECT_EQ(std::memcmp(a.data() + 36, "data", 4), 0);
  EXPECT_EQ(u32At(a, 40), a.size() - kWavHeaderSize);
  // 200 ms of machine time and the few µs the program took around it.
  EXPECT_NEAR(static_cast<double>(samplesOf(a).size()), 0.2 * kOutputRate, 10.0);
}

TEST(WavRecorder, ARampFromTheTimerInterruptIsARampInTheFile) {
  const std::vector<int16_t> s = samplesOf(recordRamp(tempPath("ramp.wav"), true));
  // Steps of 4 at 8 kHz: a sawtooth of 64 steps, 8 ms long (353 samples).
  int rising = 0, falling = 0, drops = 0;
  int16_t lo = 0, hi = 0;
  // Leaves out the start and the tail, where the program is setting up or stopping. About 8,200
  // samples remain, some 23 periods of 353, hence the bound of 20 drops.
  for (size_t i = 500; i + 1 < s.size() - 100; ++i) {
    const int d = s[i + 1] - s[i];
    if (d > 0) ++rising;
    if (d < 0) ++falling;
    if (d < -2000) ++drops;
    lo = std::min(lo, s[i]);
    hi = std::max(hi, s[i]);
  }
  EXPECT_GT(rising, 10 * falling) << "the level climbs nearly everywhere";
  EXPECT_GE(drops, 20) << "and falls back once a period";
  EXPECT_LT(lo, -20'000);
  EXPECT_GT(hi, 20'000);
}

TEST(WavRecorder, ARecordingStartedAfterTheRingOverflowedBeginsAtTheLevelOfNow) {
  auto sound = std::make_unique<pc::SoundState>();
  pc::SoundSignal signal(*sound);
  // Nobody consumed: the ring filled up and the newest changes were held back.
  for (uint32_t i = 0; i <= pc::SoundState::kRingSize; ++i) signal.setBlaster(i, static_cast<uint8_t>(i & 0xFF), true);
  ASSERT_GT(sound->coalesced, 0u);
  const std::string path = tempPath("late_start.wav");
  // Starts at 1 ms with the old changes still queued. None of them may sound in the file: the 10
  // ms recorded must begin and end on the current level.
  WavRecorder recorder = WavRecorder::start(*sound, path, pc::kMillisecond);
  recorder.finish(11 * kMillisecond);
  const std::vector<int16_t> s = samplesOf(readFile(path));
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.front(), sound->level);
  EXPECT_EQ(s.back(), sound->level);
}

// Parent and child take turns on one recording: 100 ms of silence, about 101 ms from the child,
// then 100 ms more from the parent. The block has to be a shared one, since the child attaches to
// it by descriptor and the parent must see its progress.
TEST(WavRecorder, AChildProcessContinuesTheRecording) {
  const std::string path = tempPath("chain.wav");
  auto devices = pc::SharedDevices::createShared(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::SoundState& sound = devices.block().sound;
  {
    Machine parent(devices.block());
    auto hw = pc::installSound(parent);
    RecordingHost host;
    parent.setHost(&host);
    host.recorder.emplace(WavRecorder::start(sound, path, parent.now()));
    parent.waitUntil(parent.now() + 100 * kMillisecond);  // silence

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = false;
      {
        // The child: its own machine on the inherited block, a full DAC.
        pc::SharedDevices block = pc::SharedDevices::attach(devices.fd());
        // The inner scope matters: _exit() runs no destructors, so the child's recorder has to be
        // destroyed, and thereby flushed, before it.
        Machine child(block.block());
        auto childSound = pc::installSound(child);
        RecordingHost childHost;
        if (auto resumed = WavRecorder::resume(block.block().sound)) childHost.recorder.emplace(std::move(*resumed));
        ok = childHost.recorder.has_value();
        child.setHost(&childHost);
        child.out(0x226, 1);
        child.out(0x226, 0);
        child.waitUntil(child.now() + kMillisecond);
        child.in(0x22A);
        child.out(0x22C, 0xD1);
        child.waitUntil(child.now() + 10 * pc::kMicrosecond);
        child.out(0x22C, 0x10);
        child.waitUntil(child.now() + 10 * pc::kMicrosecond);
        child.out(0x22C, 0xFF);
        child.waitUntil(child.now() + 100 * kMillisecond);
        child.setHost(nullptr);
      }
      // A normal exit would also run the destructors of statics copied by the fork, among them the
      // temporary folder the parent still needs.
      _exit(ok ? 0 : 1);
    }
    // The parent pumps nothing until the child is gone, because both would advance the same
    // capture state and file offset.
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The parent goes on after its child, on the same clock.
    parent.waitUntil(parent.now() + 100 * kMillisecond);
    host.recorder->finish(parent.now());
    parent.setHost(nullptr);
  }
  const std::vector<uint8_t> file = readFile(path);
  ASSERT_GT(file.size(), kWavHeaderSize);
  EXPECT_EQ(u32At(file, 4), file.size() - 8);
  EXPECT_EQ(u32At(file, 40), file.size() - kWavHeaderSize);
  const std::vector<int16_t> s = samplesOf(file);
  // The tolerance is 2 ms, 88 samples, which covers the child's extra 1 ms and 20 µs of waiting.
  EXPECT_NEAR(static_cast<double>(s.size()), 0.3 * kOutputRate, 0.002 * kOutputRate);
  // Silence, then the child's full level, which the parent's part keeps.
  EXPECT_EQ(s[kOutputRate / 20], 0);
  // Sample 6,615 lies 150 ms in, within the child's part. Byte 0xFF is 127 steps above the
  // midpoint of 128.
  EXPECT_NEAR(s[kOutputRate / 10 + kOutputRate / 20], 127 * pc::kDacStep, 2);
  EXPECT_NEAR(s[s.size() - 10], 127 * pc::kDacStep, 2);
  EXPECT_FALSE(sound.capture.active);
}

}  // namespace
}  // namespace kv9::host
