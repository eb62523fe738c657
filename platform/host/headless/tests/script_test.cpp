/*
 * Checks the parser alone, with no machine running. One test feeds it bad scripts and expects a
 * ScriptError with the right line and wording; the other follows a good script into its commands
 * and steps.
 */
#include "platform/host/headless/script.h"

#include <gtest/gtest.h>

namespace kv9::host {
namespace {

TEST(Script, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* script;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"jump 3", 1, "unknown command 'jump'"},
      {"# fine\n\nwait", 3, "expected a number of seconds"},
      {"wait 1\nwait soon", 2, "'soon' is not a number"},
      {"wait -1", 1, "not a number of seconds"},
      {"wait 1e9", 1, "not a number of seconds"},
      {"wait nan", 1, "not a number of seconds"},
      {"key Enterr", 1, "unknown key 'Enterr'"},
      {"key Enter Esc", 1, "expected one key name"},
      {"down", 1, "expected one key name"},
      {"type", 1, "expected text to type"},
      {"type €", 1, "cannot be typed"},
      {"type \xC3", 1, "not valid UTF-8"},
      {"mouse 10", 1, "expected X and Y"},
      {"mouse 10 99999", 1, "'99999' is not a coordinate"},
      {"mouse 1.5 2", 1, "'1.5' is not a coordinate"},
      {"click both", 1, "'both' is not a button"},
      {"shot", 1, "expected a file name"},
      {"shot picture.bmp", 1, "should end in .png"},
      {"record out.png", 1, "should end in .wav"},
      {"wait-input now", 1, "expected nothing"},
      {"wait 1\nmachine video=ega", 2, "must come before"},
      {"machine video=cga", 1, "unknown video adapter"},
      {"wait-exit\nkey Enter", 2, "nothing can follow 'wait-exit' (line 1)"},
      {"quit\n# a comment is fine\nwait 1", 3, "nothing can follow 'quit'"},
  };
  for (const Case& c : cases) {
    try {
      parseScript(c.script);
      // Reached only when the parser did not throw.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.script;
      const std::string what = e.what();
      EXPECT_NE(what.find("line " + std::to_string(c.line) + ":"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(Script, CommandsBecomeTimedSteps) {
  const Script s = parseScript(
      "machine mouse=none, video=ega\n"
      "  # indented comment\n"
      "wait 0.25   # trailing comment\n"
      "key Shift+Tab\n"
      "type é# \n"
      "click right\n"
      "shot out/menu one.png\n");
  ASSERT_TRUE(s.profile);
  EXPECT_FALSE(s.profile->mouseDriver);
  // Five, because the machine line fills the profile and the comment line yields nothing.
  ASSERT_EQ(s.commands.size(), 5u);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[0].steps[0].duration, 250 * pc::kMillisecond);

  const auto& key = s.commands[1].steps;
  // Shift down, Tab down, hold, Tab up, Shift up: the modifier encloses the key and is released
  // last.
  ASSERT_EQ(key.size(), 5u);
  EXPECT_EQ(key[0].kind, StepKind::KeyDown);
  EXPECT_EQ(key[0].key, pc::PcKey::LeftShift);
  EXPECT_EQ(key[1].key, pc::PcKey::Tab);
  EXPECT_EQ(key[2].duration, kTapTime);
  EXPECT_EQ(key[3].kind, StepKind::KeyUp);
  EXPECT_EQ(key[3].key, pc::PcKey::Tab);
  EXPECT_EQ(key[4].key, pc::PcKey::LeftShift);

  // é has no key: Alt, keypad 1 3 0, Alt released. Then '#' (Shift+3) and a blank: `type` keeps them.
  std::vector<pc::PcKey> downs;
  // Releases and waits are skipped, leaving just the order of presses. The keypad digits spell
  // 130, the code of é in code page 437.
  for (const Step& st : s.commands[2].steps) {
    if (st.kind == StepKind::KeyDown) downs.push_back(st.key);
  }
  EXPECT_EQ(downs, (std::vector<pc::PcKey>{pc::PcKey::LeftAlt, pc::PcKey::Keypad1, pc::PcKey::Keypad3,
                                           pc::PcKey::Keypad0, pc::PcKey::LeftShift, pc::PcKey::Digit3,
                                           pc::PcKey::Space}));
  // Press, hold, release; button 1 is the right one.
  EXPECT_EQ(s.commands[3].steps.size(), 3u);
  EXPECT_EQ(s.commands[3].steps[0].button, 1);
  // A blank inside a file name belongs to the path.
  EXPECT_EQ(s.commands[4].steps[0].path, "out/menu one.png");
}

}  // namespace
}  // namespace kv9::host
