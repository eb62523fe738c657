#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/machine/vga.h"

namespace kv9::pc {
namespace {

class VgaPortsTest : public ::testing::Test {
 protected:
  explicit VgaPortsTest(VideoAdapter adapter = VideoAdapter::Vga) : devices(make(adapter)) {}
  static SharedDevices make(VideoAdapter adapter) {
    MachineProfile profile;
    profile.video = adapter;
    return SharedDevices::createPrivate(profile, HostKind::Headless);
  }
  SharedDevices devices;
  Machine machine{devices.block()};
  Vga vga{machine, devices.block().vga, devices.block().profile.video == VideoAdapter::Vga};
  VgaState& s = devices.block().vga;

  void crtcOut(uint8_t i, uint8_t v) { machine.outWord(0x3D4, Registers::word(v, i)); }
  // Counts the starts of vertical retrace seen by polling 3DAh for one machine second.
  int retraceStartsInOneSecond() {
    const Nanos end = machine.now() + kSecond;
    int starts = 0;
    bool was = (machine.in(0x3DA) & 0x08) != 0;
    while (machine.now() < end) {
      const bool in = (machine.in(0x3DA) & 0x08) != 0;
      if (in && !was) ++starts;
      was = in;
    }
    return starts;
  }
};

TEST_F(VgaPortsTest, DacKeepsSixBitsAndStepsThroughComponentsAndEntries) {
  machine.out(0x3C8, 10);
  for (uint8_t v : {64, 255, 63, 1, 2, 3}) machine.out(0x3C9, v);
  EXPECT_EQ(s.dac[30], 0);
  EXPECT_EQ(s.dac[31], 63);
  EXPECT_EQ(s.dac[32], 63);
  EXPECT_EQ(s.dac[33], 1);
  EXPECT_EQ(s.dac[35], 3);
  EXPECT_EQ(machine.in(0x3C8), 12) << "the write index moved on after each third component";
  machine.out(0x3C7, 11);
  EXPECT_EQ(machine.in(0x3C7), 0x03);
  EXPECT_EQ(machine.in(0x3C9), 1);
  EXPECT_EQ(machine.in(0x3C9), 2);
  EXPECT_EQ(machine.in(0x3C9), 3);
  machine.out(0x3C8, 255);
  for (int i = 0; i < 6; ++i) machine.out(0x3C9, 9);
  EXPECT_EQ(s.dac[0], 9) << "the index wraps from 255 to 0";
}

TEST_F(VgaPortsTest, AttributePortAlternatesIndexAndDataUntilStatusIsRead) {
  machine.out(0x3C0, 0x05);
  machine.out(0x3C0, 0x2A);
  EXPECT_EQ(s.attribute[5], 0x2A);
  machine.out(0x3C0, 0x06);  // an index again
  (void)machine.in(0x3DA);   // resets the flip-flop: the next byte is an index
  machine.out(0x3C0, 0x07);
  machine.out(0x3C0, 0x15);
  EXPECT_EQ(s.attribute[7], 0x15);
  EXPECT_EQ(s.attribute[6], 0x00);
  machine.out(0x3C0, 0x30);  // palette address source on, register 10h
  machine.out(0x3C0, 0x41);
  EXPECT_EQ(s.attribute[0x10], 0x41);
  EXPECT_EQ(machine.in(0x3C1), 0x41);
}

TEST_F(VgaPortsTest, CrtcProtectBitGuardsTheTimingRegisters) {
  crtcOut(0x11, 0x8E);
  crtcOut(0x01, 0x27);
  crtcOut(0x07, 0xFF);
  crtcOut(0x13, 0x14);
  EXPECT_EQ(s.crtc[0x01], 0x00);
  EXPECT_EQ(s.crtc[0x07], 0x10) << "only the line compare bit of the overflow stays writable";
  EXPECT_EQ(s.crtc[0x13], 0x14);
}

TEST_F(VgaPortsTest, MonoAddressingMovesTheCrtcAndStatusPorts) {
  crtcOut(0x0E, 0x12);
  EXPECT_EQ(s.crtc[0x0E], 0x12);
  machine.out(0x3C2, 0x66);  // bit 0 clear: 3Bxh
  EXPECT_EQ(machine.in(0x3D5), 0xFF);
  machine.out(0x3B4, 0x0E);
  EXPECT_EQ(machine.in(0x3B5), 0x12);
  EXPECT_NE(machine.in(0x3BA) & 0xF6, 0xF6) << "status answers at 3BAh";
}

struct RetraceCase {
  const char* name;
  uint8_t displayEnd, overflow;
  int minStarts, maxStarts;
};

class VgaRetrace : public VgaPortsTest, public ::testing::WithParamInterface<RetraceCase> {};

TEST_P(VgaRetrace, RetraceStartsAtTheFrameRateOfTheLineCount) {
  const RetraceCase& c = GetParam();
  s.crtc[crtc::kVerticalDisplayEnd] = c.displayEnd;
  s.crtc[crtc::kOverflow] = c.overflow;
  const int starts = retraceStartsInOneSecond();
  EXPECT_GE(starts, c.minStarts);
  EXPECT_LE(starts, c.maxStarts);
}

INSTANTIATE_TEST_SUITE_P(Modes, VgaRetrace,
                         ::testing::Values(RetraceCase{"Text400", 0x8F, 0x1F, 70, 71},
                                           RetraceCase{"Graphics350", 0x5D, 0x1F, 70, 71},
                                           RetraceCase{"Graphics480", 0xDF, 0x3E, 59, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real-time host that woke late is behind the wall clock and lets machine
// time catch up; a program polling 3DAh must still see every retrace.
TEST_F(VgaPortsTest, CatchingUpWithTheWallClockSkipsNoRetrace) {
  struct LateHost : HostLink {
    Nanos pace(Nanos t) override { return t + 3 * kMillisecond; }  // the wall clock always ahead
    Nanos idle(Machine&, PollKind, Nanos target) override { return target; }
    void service(Machine&) override {}
  } late;
  s.crtc[crtc::kVerticalDisplayEnd] = 0x8F;
  s.crtc[crtc::kOverflow] = 0x1F;
  machine.setHost(&late);
  const Nanos start = machine.now();
  const int starts = retraceStartsInOneSecond();
  machine.setHost(nullptr);
  EXPECT_GT(machine.now() - start, kSecond) << "time did catch up";
  EXPECT_GE(starts, 70);
  EXPECT_LE(starts, 71);
}

TEST_F(VgaPortsTest, DisplayDisabledBitFollowsLinesAndStaysSetThroughVerticalBlanking) {
  s.crtc[crtc::kVerticalDisplayEnd] = 0x8F;
  s.crtc[crtc::kOverflow] = 0x1F;
  // Wait for a retrace start, then follow one whole frame.
  while (!(machine.in(0x3DA) & 0x08)) {
  }
  int lineEnds = 0;
  bool disabled = true;
  bool retraceWithDisplay = false;
  while (machine.in(0x3DA) & 0x08) {
  }
  for (;;) {
    const uint8_t v = machine.in(0x3DA);
    if ((v & 0x08) && !(v & 0x01)) retraceWithDisplay = true;
    if ((v & 0x01) && !disabled) ++lineEnds;
    disabled = v & 0x01;
    if (v & 0x08) break;
  }
  EXPECT_FALSE(retraceWithDisplay);
  EXPECT_EQ(lineEnds, 400) << "one horizontal blanking per displayed line";
}

// Waiting for the retrace bit with waitForPortBits ends at the machine time,
// with the value and the poll state, of the plain read loop it replaces:
// from any point of the frame, in both frame heights, for either edge, with
// timer interrupts cutting into the polling; and it skips the polls, also
// those before a timer tick.
struct PortWaitCase {
  const char* name;
  uint8_t displayEnd, overflow;
  Nanos start;         // machine time before the wait
  uint8_t bits;        // the retrace bit waited for: set or clear
  uint16_t pitDivisor; // 0: no timer interrupt
};

class PortWait : public ::testing::TestWithParam<PortWaitCase> {
 protected:
  // A headless host that counts the platform calls.
  struct CountingHost : HostLink {
    int calls = 0;
    Nanos pace(Nanos t) override { return t; }
    Nanos idle(Machine&, PollKind, Nanos target) override { return target; }
    void service(Machine&) override { ++calls; }
  };
  struct Pc {
    SharedDevices devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
    Machine machine{devices.block()};
    Vga vga{machine, devices.block().vga, true};
    CountingHost host;
    int ticks = 0;

    explicit Pc(const PortWaitCase& c) {
      VgaState& s = devices.block().vga;
      s.crtc[crtc::kVerticalDisplayEnd] = c.displayEnd;
      s.crtc[crtc::kOverflow] = c.overflow;
      s.timingAnchor = 123'456;
      if (c.pitDivisor != 0) {
        machine.setVector(8, machine.addHandler([this] {
          ++ticks;
          machine.out(0x20, 0x20);
        }));
        machine.out(0x43, 0x36);  // channel 0, low then high byte of the count
        machine.out(0x40, static_cast<uint8_t>(c.pitDivisor & 0xFF));
        machine.out(0x40, static_cast<uint8_t>(c.pitDivisor >> 8));
      }
      machine.setHost(&host);
      machine.spend(c.start);
      host.calls = 0;
    }
  };
};

TEST_P(PortWait, EndsWhereTheReadLoopEnds) {
  const PortWaitCase& c = GetParam();
  Pc loop(c), wait(c);
  for (int round = 0; round < 3; ++round) {
    uint8_t looped = 0;
    while (((looped = loop.machine.in(0x3DA)) & 0x08) != c.bits) {
    }
    const uint8_t waited = wait.machine.waitForPortBits(0x3DA, 0x08, c.bits);
    ASSERT_EQ(wait.machine.now(), loop.machine.now()) << "round " << round;
    EXPECT_EQ(waited, looped);
    EXPECT_EQ(wait.ticks, loop.ticks);
    // The polls that follow see the same: the poll state is the loop's.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wait.machine.in(0x3DA), loop.machine.in(0x3DA));
    EXPECT_EQ(wait.machine.now(), loop.machine.now());
  }
  if (c.bits != 0 && c.pitDivisor != 0) {
    EXPECT_GT(wait.ticks, 0) << "the timer cut into the wait";
  }
  if (c.bits != 0 && (c.pitDivisor == 0 || c.pitDivisor >= 20000)) {
    EXPECT_LT(wait.host.calls * 20, loop.host.calls) << "the polls for the retrace were skipped";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PortWait,
    ::testing::Values(PortWaitCase{"Set400AtStart", 0x8F, 0x1F, 0, 0x08, 0},
                      PortWaitCase{"Set400MidFrame", 0x8F, 0x1F, 7 * kMillisecond + 333, 0x08, 0},
                      PortWaitCase{"Set400InRetrace", 0x8F, 0x1F, 13'240'000, 0x08, 0},
                      PortWaitCase{"Clear400InRetrace", 0x8F, 0x1F, 13'240'000, 0x00, 0},
                      PortWaitCase{"Clear400MidFrame", 0x8F, 0x1F, 5 * kMillisecond, 0x00, 0},
                      PortWaitCase{"Set480", 0xDF, 0x3E, 3 * kMillisecond + 17, 0x08, 0},
                      PortWaitCase{"Clear480", 0xDF, 0x3E, 15'580'000, 0x00, 0},
                      PortWaitCase{"Set400Timer1kHz", 0x8F, 0x1F, 2 * kMillisecond, 0x08, 1193},
                      PortWaitCase{"Set400TimerFast", 0x8F, 0x1F, 1 * kMillisecond, 0x08, 37},
                      PortWaitCase{"Clear480Timer", 0xDF, 0x3E, 4 * kMillisecond, 0x00, 5000},
                      PortWaitCase{"Set400TimerSlow", 0x8F, 0x1F, 15 * kMillisecond + 5, 0x08, 20000},
                      PortWaitCase{"Set480TimerSlow", 0xDF, 0x3E, 20 * kMillisecond, 0x08, 30000}),
    [](const auto& info) { return std::string(info.param.name); });

class EgaPortsTest : public VgaPortsTest {
 protected:
  EgaPortsTest() : VgaPortsTest(VideoAdapter::Ega) {}
};

TEST_F(EgaPortsTest, TheEgaHasNoDacPorts) {
  machine.out(0x3C8, 1);
  machine.out(0x3C9, 20);
  EXPECT_EQ(s.dac[3], 0);
  EXPECT_EQ(machine.in(0x3C8), 0xFF);
  machine.out(0x3C0, 0x01);
  machine.out(0x3C0, 0x3F);
  EXPECT_EQ(s.attribute[1], 0x3F) << "the palette registers are there";
}

}  // namespace
}  // namespace kv9::pc
