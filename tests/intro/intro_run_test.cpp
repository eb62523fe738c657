// kv9demo as a reader meets it: the executable on the headless host in a
// copy of the magazine folder.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/reader/headless_reader.h"

namespace {

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(IntroRun, WithoutAKeyTheIntroRunsToItsEndAndExitsWithZero) {
  kv9::tests::HeadlessReader intro("intro-no-key");
  EXPECT_EQ(intro.run("wait-exit\n", "kv9demo"), 0) << Contents(intro.dir() / "out.txt");
  EXPECT_EQ(Contents(intro.dir() / "out.txt").find("Runtime error"), std::string::npos);
}

}  // namespace
