#pragma once
// Runs the kv9tool program as an editor runs it, with its output and errors
// kept for the test.

#include <filesystem>
#include <string>
#include <vector>

namespace kv9::tool::testing {

struct ToolRun {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};

ToolRun runTool(const std::vector<std::string>& args);

// The magazine folder the build made.
std::filesystem::path magazine();

}  // namespace kv9::tool::testing
