#pragma once
// One command of kv9tool: its name, a line for the tool's help, its own help
// and the function that runs it. Every command keeps to the same exit codes.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv9::tool {

inline constexpr int kFine = 0;
inline constexpr int kProblems = 1;  // the files were read and something is wrong
inline constexpr int kUsage = 2;     // wrong arguments or an input that cannot be read

// Wrong arguments: the message and the command's usage go to stderr, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// An input that cannot be read or an output that cannot be written: exit code 2.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Args = std::vector<std::string>;

// Takes "NAME VALUE" out of the arguments: the value, or `otherwise` when the
// option is not given; UsageError when the value is missing.
std::string takeOption(Args& args, std::string_view name, std::string otherwise = {});

struct Command {
  std::string_view name;
  std::string_view summary;  // one line
  std::string_view help;     // usage and what it does
  int (*run)(const Args& args);
};

extern const Command kCheckCommand;
extern const Command kShowCommand;
extern const Command kArticlesCommand;
extern const Command kPcxCommand;
extern const Command kModuleCommand;
extern const Command kChartsCommand;

}  // namespace kv9::tool
