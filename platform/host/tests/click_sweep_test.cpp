// Short mouse clicks in the real-time host: a program polls INT 33h function
// 3 as the reader's menu does, while the host presses and releases the left
// button at wall times spread over a whole timer tick. Every press must be
// seen by the program at least once, whatever its phase and length.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <string>

#include "platform/host/pc_devices.h"
#include "platform/host/realtime/realtime_link.h"
#include "platform/host/realtime/wake.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace kv9::host {
namespace {

constexpr uint32_t kTickCount = 0x46C;
constexpr pc::Nanos kTickPeriod = pc::kSecond * 65536 / 1193182;

class ClickSweep : public ::testing::Test {
 protected:
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::RealTime);
  pc::DeviceBlock& block = devices.block();
  pc::Machine machine{block};
  PcDevices pc{machine};
  RealTimeLink link{block};
  pc::HostInput input{block.input};

  std::atomic<int> pressesSeen{0};
  std::atomic<pc::Nanos> lastTickAt{0};   // machine time at which the program saw the tick count change
  std::atomic<uint32_t> ticksSeen{0};

  // The menu's way of reading the mouse: function 3 again and again.
  void program() {
    pc::MachineScope scope(machine);
    bool down = false;
    uint32_t tick = machine.memory().read32(kTickCount);
    try {
      for (;;) {
        pc::Registers r;
        r.ax = 0x0003;
        machine.interrupt(0x33, r);
        const bool nowDown = (r.bx & 1) != 0;
        if (nowDown && !down) pressesSeen.fetch_add(1);
        down = nowDown;
        if (const uint32_t t = machine.memory().read32(kTickCount); t != tick) {
          tick = t;
          ticksSeen.fetch_add(1);
          lastTickAt.store(machine.now());
        }
      }
    } catch (const pc::PowerOff&) {
    }
  }

  void waitUntilWall(pc::Nanos t) {
    const pc::Nanos wait = t - link.wallTime();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
  }

  void button(bool pressed) {
    input.mouseButton(0, pressed);
    wakeAll(block.wake);
  }
};

TEST_F(ClickSweep, EveryPressIsSeenWhateverItsPhaseInTheTick) {
  link.addChore([](pc::Machine&) {}, [this] { return !block.input.events.empty(); });
  machine.setHost(&link);
  std::thread programThread([this] { program(); });
  while (ticksSeen.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  // A tool's click (press and release at once, as also when the host takes
  // both in one batch) and a short press by hand.
  constexpr int kPhases = 16;
  const pc::Nanos lengths[] = {0, 20 * pc::kMillisecond};
  int pushed = 0;
  std::string lost;
  int lostCount = 0;
  for (const pc::Nanos length : lengths) {
    for (int phase = 0; phase < kPhases; ++phase) {
      // Two ticks after the last one the program saw, at this phase of the period.
      const pc::Nanos offset = kTickPeriod * phase / kPhases;
      const pc::Nanos at = lastTickAt.load() + 2 * kTickPeriod + offset;
      const int before = pressesSeen.load();
      waitUntilWall(at);
      button(true);
      if (length > 0) waitUntilWall(at + length);
      button(false);
      ++pushed;
      // The next one starts after the next tick at the earliest; by then the program has polled.
      const uint32_t ticks = ticksSeen.load();
      while (ticksSeen.load() < ticks + 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (pressesSeen.load() == before) {
        ++lostCount;
        lost += " " + std::to_string(length / pc::kMillisecond) + " ms at +" +
                std::to_string(offset / pc::kMillisecond) + " ms;";
      }
    }
  }
  block.poweredOff.store(1);
  wakeAll(block.wake);
  programThread.join();
  EXPECT_EQ(lostCount, 0) << "of " << pushed << " presses, never seen:" << lost;
}

}  // namespace
}  // namespace kv9::host
