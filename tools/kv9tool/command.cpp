/*
 * Finds the first match for an option and erases it with its value, so the caller can read the
 * remaining arguments by position.
 */
#include "tools/kv9tool/command.h"

#include <algorithm>

namespace kv9::tool {

std::string takeOption(Args& args, std::string_view name, std::string otherwise) {
  const auto at = std::find(args.begin(), args.end(), name);
  if (at == args.end()) return otherwise;
  if (at + 1 == args.end()) throw UsageError(std::string(name) + " needs a value");
  std::string value = *(at + 1);
  args.erase(at, at + 2);
  return value;
}

}  // namespace kv9::tool
