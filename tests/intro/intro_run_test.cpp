// kv9demo as a reader meets it: the executable on the headless host in a
// copy of the magazine folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/headless_folder.h"

namespace {

TEST(IntroRun, WithoutAKeyTheIntroRunsToItsEndAndExitsWithZero) {
  kv9::tests::HeadlessFolder intro("intro-no-key", KV9_MAGAZINE_DIR);
  EXPECT_EQ(intro.run("kv9demo", "wait-exit\n"), 0) << intro.out();
  EXPECT_EQ(intro.out().find("Runtime error"), std::string::npos);
}

TEST(IntroRun, AMissingDataFileEndsTheIntroWithTheIoErrorReportNamingIt) {
  for (const char* name : {"kv9demo.000", "8x10.fon"}) {
    kv9::tests::HeadlessFolder intro("intro-missing", KV9_MAGAZINE_DIR);
    std::filesystem::remove(intro / name);
    EXPECT_EQ(intro.run("kv9demo", "wait-exit\n"), 2) << name << intro.out();
    EXPECT_NE(intro.out().find("Runtime error 2 at "), std::string::npos) << intro.out();
    EXPECT_NE(intro.out().find(name), std::string::npos) << intro.out();
  }
}

}  // namespace
