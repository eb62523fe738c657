// RunIntro as a whole on the headless PC: its end, and which scene runs
// after a key.

#include <gtest/gtest.h>

#include "intro/intro_main.h"
#include "intro/testing/intro_fixture.h"
#include "platform/machine/machine.h"
#include "platform/machine/timed_device.h"
#include "platform/machine/vga.h"

namespace kv9::intro {
namespace {

using Sequence = testing::IntroFixture;

// What the screen was at one machine time: chained (mode 13h, scenes 1, 3
// and 4) or unchained (scenes 2 and 5), and the BIOS mode.
struct Screen {
  bool chained = false;
  uint8_t biosMode = 0;
};

class ScreenProbe : public pc::TimedDevice {
 public:
  ScreenProbe(pc::Machine& machine, pc::Nanos at, Screen& seen) : machine_(machine), at_(at), seen_(seen) {
    machine_.addTimedDevice(this);
  }
  ~ScreenProbe() override { machine_.removeTimedDevice(this); }
  pc::Nanos nextEvent() const override { return at_; }
  void onEvent(pc::Nanos) override {
    seen_.chained = (machine_.devices().vga.sequencer[pc::seq::kMemoryMode] & 0x08) != 0;
    seen_.biosMode = machine_.memory().read8(0x449);
    at_ = pc::kNever;
  }

 private:
  pc::Machine& machine_;
  pc::Nanos at_;
  Screen& seen_;
};

// The last scene keeps its finished picture until a key: the script's last
// key comes long after every scene has ended by itself.
constexpr const char* kClosingKey = "wait 3600\nkey Space\nwait 1\n";

TEST_F(Sequence, WithoutAKeyTheIntroRunsToItsEndAndExitsWithZeroInTextMode) {
  UseMagazineFolder();
  EXPECT_EQ(RunIntroPiece([] { RunIntro(); }, kClosingKey), 0) << Output();
  EXPECT_EQ(ScriptError(), "");
  EXPECT_EQ(Machine().memory().read8(0x449), 0x03) << "BIOS mode 3 at the end";
}

TEST_F(Sequence, AKeyInSceneOneEndsSceneOneOnlyAndACursorKeyEndsSceneTwoToo) {
  UseMagazineFolder();
  struct Case {
    const char* key;
    bool chainedAfter;  // a second later: scene 2 unchained, or scene 3 in mode 13h
  };
  for (const Case c : {Case{"Space", false}, Case{"Right", true}}) {
    Screen seen;
    EXPECT_EQ(RunIntroPiece(
                  [&] {
                    const ScreenProbe probe(Machine(), 6 * pc::kSecond, seen);
                    RunIntro();
                  },
                  std::string("wait 5\nkey ") + c.key + "\n" + kClosingKey),
              0)
        << c.key << Output();
    EXPECT_EQ(seen.biosMode, 0x13) << c.key;
    EXPECT_EQ(seen.chained, c.chainedAfter) << c.key;
  }
}

}  // namespace
}  // namespace kv9::intro
