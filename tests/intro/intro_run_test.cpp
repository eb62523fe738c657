// kv9demo as a reader meets it: the executable on the headless host in a
// copy of the magazine folder.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_folder.h"

namespace {

TEST(IntroRun, WithoutAKeyTheIntroRunsToItsEndAndExitsWithZero) {
  kv9::tests::HeadlessFolder intro("intro-no-key", KV9_MAGAZINE_DIR);
  EXPECT_EQ(intro.run("kv9demo", "wait-exit\n"), 0) << intro.out();
  EXPECT_EQ(intro.out().find("Runtime error"), std::string::npos);
}

}  // namespace
