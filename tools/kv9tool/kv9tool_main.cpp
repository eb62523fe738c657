// kv9tool COMMAND ...: the editors' toolkit. Every command reads the
// magazine's files with the programs' own loaders, decoders and music engine
// on a headless PC, so that what it says is what the reader and the intro do.

#include <array>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/kv9tool/command.h"

namespace {

using namespace kv9::tool;

// The order here is the order of the help list. Only addresses are stored, so the table does not
// depend on the commands in other files being initialised first.
constexpr std::array<const Command*, 6> kCommands = {&kCheckCommand,   &kShowCommand,  &kArticlesCommand,
                                                     &kPcxCommand,     &kModuleCommand, &kChartsCommand};

void toolHelp(FILE* out) {
  std::fprintf(out,
               "usage: kv9tool COMMAND [ARGUMENTS]\n"
               "       kv9tool COMMAND --help\n\n"
               "The magazine's files, read as the reader and the intro read them.\n\n");
  for (const Command* c : kCommands)
    std::fprintf(out, "  %-10s %.*s\n", std::string(c->name).c_str(), static_cast<int>(c->summary.size()), c->summary.data());
  std::fprintf(out, "\nExit codes: 0 fine, 1 problems found, 2 usage or an unreadable input.\n");
}

// Looks through all arguments after the command's name, so "module render --help" prints the help
// before the command can complain about its missing files.
bool wantsHelp(const Args& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const Args all(argv + 1, argv + argc);
  // A call without arguments counts as wrong usage: the same help as below, but on stderr and with
  // exit code 2, while help that was asked for goes to stdout with 0.
  if (all.empty()) {
    toolHelp(stderr);
    return kUsage;
  }
  if (all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    toolHelp(stdout);
    return kFine;
  }
  const Command* command = nullptr;
  for (const Command* c : kCommands)
    if (c->name == all[0]) command = c;
  if (command == nullptr) {
    std::fprintf(stderr, "kv9tool: no command '%s'\n\n", all[0].c_str());
    toolHelp(stderr);
    return kUsage;
  }
  const Args args(all.begin() + 1, all.end());
  if (wantsHelp(args)) {
    std::fprintf(stdout, "%.*s", static_cast<int>(command->help.size()), command->help.data());
    return kFine;
  }
  // UsageError must be caught before std::exception, its base, or the command's help would not be
  // printed. Both handlers fall through to the return below, so an exception gives exit code 2
  // whatever its type derived from std::exception.
  try {
    return command->run(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "kv9tool %s: %s\n\n%.*s", all[0].c_str(), e.what(), static_cast<int>(command->help.size()),
                 command->help.data());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9tool %s: %s\n", all[0].c_str(), e.what());
  }
  return kUsage;
}
