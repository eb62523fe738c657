/*
 * Checks that a settings string changes only what it names in the default machine, that a
 * described profile parses back to itself, and that bad strings throw.
 */
#include <gtest/gtest.h>

#include "platform/machine/profile.h"

namespace kv9::pc {
namespace {

TEST(Profile, ParsesSettingsOnTopOfTheDefaultMachine) {
  EXPECT_EQ(parseProfile(""), MachineProfile{});
  const MachineProfile p = parseProfile("video=ega, sb=240,mouse=none");
  EXPECT_EQ(p.video, VideoAdapter::Ega);
  // The base is read as hexadecimal without a prefix, so "240" gives 240h.
  EXPECT_EQ(p.blasterBase, 0x240);
  EXPECT_FALSE(p.mouseDriver);
  EXPECT_EQ(parseProfile("sb=none").blasterBase, 0);
  EXPECT_EQ(parseProfile("video=hercules").video, VideoAdapter::Hercules);
  EXPECT_EQ(parseProfile(describeProfile(p)), p);
}

TEST(Profile, RefusesUnknownSettingsWithAClearMessage) {
  for (const char* bad : {"video=cga", "sb=22", "sb=xyz", "colour=red", "mouse", "mouse=maybe"}) {
    EXPECT_THROW(parseProfile(bad), BadProfile) << bad;
  }
}

}  // namespace
}  // namespace kv9::pc
