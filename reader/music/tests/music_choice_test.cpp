// The menu's music buttons and finding the Sound Blaster.

#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/machine/sound_hardware.h"
#include "reader/music/engine_state.h"
#include "reader/music/module_tables.h"
#include "reader/music/music.h"
#include "reader/music/tests/music_fixture.h"

namespace kv9::reader::music::testing {
namespace {

class MusicChoiceTest : public MusicTest {
 protected:
  // The base constructor has already run InitMusic, so a test can press a button at once.
  // Repeating from 0 over all 100 words keeps each sample looping.
  MusicChoiceTest() {
    // The two modules tell themselves apart by their first sample's volume.
    ModuleBuilder one, two;
    one.sample(1, 100, 11, 0x30, 0, 100).note(0, 0, 1, 428, 1);
    two.sample(1, 100, 22, 0x30, 0, 100).note(0, 0, 1, 428, 1);
    writeHostFile("mod1.mod", one.bytes());
    writeHostFile("mod2.mod", two.bytes());
  }
  // One number tells both whether music plays and which module it is. That needs volumes that
  // differ, are not 0 and stay within the loader's limit of 64.
  static int Playing() { return Engine.playing ? SampleInfo[1].volume : 0; }
};

TEST_F(MusicChoiceTest, TheButtonsStartReplaceAndStopTheModules) {
  MusicChoice("Aus");
  EXPECT_EQ(Playing(), 0);
  MusicChoice("mod1");
  EXPECT_EQ(Playing(), 11);
  EXPECT_EQ(Engine.outputPort, 0x22C);
  MusicChoice("mod2");
  EXPECT_EQ(Playing(), 22);
  MusicChoice("Aus");
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MusicChoiceTest, OnlyTheExactWordsDoAnything) {
  MusicChoice("mod1");
  // The words are tried while mod1 plays: one taken for "Aus" would give 0, one taken for mod2
  // would give 22.
  for (const char* word : {"aus", "AUS", "MOD1", "mod3", "mod1 ", ""}) {
    MusicChoice(word);
    EXPECT_EQ(Playing(), 11) << word;
  }
}

TEST_F(MusicChoiceTest, ChoosingThePlayingModuleAgainRestartsIt) {
  MusicChoice("mod1");
  RunToRow(3);
  // The position is a 1-based byte index and already points past the row just read: rows 0 to 3 at
  // 16 bytes each put it at 65.
  ASSERT_EQ(Engine.notePosition, 1 + 4 * 16);
  MusicChoice("mod1");
  EXPECT_EQ(Playing(), 11);
  // The volume is the same before and after, so the restart shows only here. No interrupt has run
  // since, so both values are still those StartPlayback set.
  EXPECT_EQ(Engine.notePosition, 1);
  EXPECT_EQ(Engine.interruptCountdown, 1);
}

TEST_F(MusicChoiceTest, WithoutASoundBlasterTheButtonsAreSilent) {
  InstallBlaster(0);
  MusicChoice("mod1");
  EXPECT_EQ(Playing(), 0);
  // InitMusic saved this vector, so equality means that playback never took over the timer
  // interrupt.
  EXPECT_EQ(machine.vector(8), Engine.savedTimerVector);
  MusicChoice("Aus");
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MusicChoiceTest, AMissingModuleLeavesTheMusicOff) {
  MusicChoice("mod1");
  DeleteFile("MOD2.MOD");
  // mod1 is playing at this point; the expected 0 means it does not carry on when its successor
  // cannot be loaded.
  MusicChoice("mod2");
  EXPECT_EQ(Playing(), 0);
}

struct BlasterCase {
  const char* name;
  uint16_t base;
  uint16_t port;
};

class DetectBlasterTest : public ::testing::TestWithParam<BlasterCase> {};

// Builds its own machine for each base. The scope makes it the current one, which DetectBlaster
// relies on since it takes no machine.
TEST_P(DetectBlasterTest, ScansSixBasesFrom210h) {
  pc::MachineProfile profile;
  profile.blasterBase = GetParam().base;
  auto devices = pc::SharedDevices::createPrivate(profile, pc::HostKind::Headless);
  pc::Machine machine(devices.block());
  pc::MachineScope scope(machine);
  auto sound = pc::installSound(machine);
  EXPECT_EQ(DetectBlaster(), GetParam().port);
  // The result is the base plus 0Ch, or 0 for a card outside 210h to 260h. Only a found card must
  // have its speaker on.
  if (GetParam().port != 0) {
    EXPECT_TRUE(sound->blaster()->speakerOn());
  }
}

INSTANTIATE_TEST_SUITE_P(Music, DetectBlasterTest,
                         ::testing::Values(BlasterCase{"At210h", 0x210, 0x21C}, BlasterCase{"At220h", 0x220, 0x22C},
                                           BlasterCase{"At260h", 0x260, 0x26C}, BlasterCase{"At270h", 0x270, 0},
                                           BlasterCase{"At280h", 0x280, 0}, BlasterCase{"None", 0, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kv9::reader::music::testing
