// The whole reader on a headless PC in the magazine folder: the ways out,
// clicks that do nothing, the picture entries, the machines it refuses.

#include "reader/shell/reader_main.h"

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "reader/shell/menu_state.h"
#include "reader/shell/tests/menu_fixture.h"

namespace kv9::reader::shell {
namespace {

class ReaderRun : public MenuFixture {
 protected:
  std::optional<int> RunReader(const std::string& script, const pc::MachineProfile& profile = {}) {
    return RunMenu(script, [] { ReaderMain(); }, profile);
  }
};

TEST_F(ReaderRun, EndsThroughTheQuitButton) {
  EXPECT_EQ(RunReader("wait-input\nmouse 30 195\nclick left\nwait-exit\n"), 0);
  EXPECT_EQ(Headless().machine().memory().read8(0x449), 3) << "back in 80×25 colour text";
}

TEST_F(ReaderRun, EndsThroughTheQuitEntryByMouseAndByKeys) {
  EXPECT_EQ(RunReader("wait-input\nkey PgDn\nwait-input\nmouse 325 440\nclick left\nwait-exit\n"), 0);
  // Page 1, then Down from row 1 of the right column: 2, 3, 8 … 16, 20.
  std::string keys = "wait-input\nkey PgDn\nkey Right\n";
  for (int i = 0; i < 12; ++i) keys += "key Down\n";
  EXPECT_EQ(RunReader(keys + "key Enter\nwait-exit\n"), 0);
}

TEST_F(ReaderRun, ClicksBetweenButtonsAndOnTitlesDoNothing) {
  const std::string script =
      "wait-input\n"
      "mouse 67 195\nclick left\nwait-input\n"   // between quit and page switch
      "mouse 310 195\nclick left\nwait-input\n"  // between page switch and charts
      "mouse 486 195\nclick left\nwait-input\n"
      "mouse 585 195\nclick left\nwait-input\n"
      "mouse 612 195\nclick left\nwait-input\n"
      "mouse 100 233\nclick left\nwait-input\n"  // the title beside a bullet
      "mouse 35 250\nclick left\nwait-input\n"   // the heading row
      "mouse 35 233\nclick right\nwait-input\n"  // the right button
      "wait 1\n";
  EXPECT_FALSE(RunReader(script)) << "still running when the script ends";
  EXPECT_EQ(MenuPage, 0);
}

TEST_F(ReaderRun, ThePageButtonAndKeysSwitchPages) {
  EXPECT_FALSE(RunReader("wait-input\nmouse 150 195\nclick left\nwait-input\nwait 0.5\n"));
  EXPECT_EQ(MenuPage, 1);
  EXPECT_EQ(MenuRow, 1);
}

TEST_F(ReaderRun, ThePictureEntryAndTheImprintReturnToTheMenuOnAKey) {
  const std::string script =
      "wait-input\nkey PgDn\nwait-input\n"
      "mouse 325 250\nclick left\nwait-input\nkey Space\nwait-input\n"  // art.pcx until a key
      "mouse 325 400\nclick left\nwait 1\ndown Space\nwait 1\nup Space\nwait-input\n"  // the imprint
      "mouse 325 440\nclick left\nwait-exit\n";
  EXPECT_EQ(RunReader(script), 0);
}

// Without a driver the menu's polling never looks idle (the mouse calls
// come back unanswered), so the script waits by the clock.
TEST_F(ReaderRun, WithoutAMouseDriverTheKeysStillWork) {
  std::string keys = "machine mouse=none\nwait 1\nkey PgDn\nwait 0.3\nkey Right\n";
  for (int i = 0; i < 12; ++i) keys += "key Down\n";
  EXPECT_EQ(RunReader(keys + "key Enter\nwait 1\n"), 0) << ScriptError();
}

TEST_F(ReaderRun, RefusesMachinesWithoutVga) {
  for (const char* machine : {"machine video=ega\nwait 1\n", "machine video=hercules\nwait 1\n"}) {
    EXPECT_EQ(RunReader(machine), 1) << machine;
    EXPECT_EQ(Output().rfind("Graphics error: ", 0), 0u) << Output();
  }
}

}  // namespace
}  // namespace kv9::reader::shell
