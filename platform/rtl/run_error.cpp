/*
 * Ends a program by throwing, ProgramEnd for a plain exit code or RunError for a run-time error
 * that carries its number and location text.
 */
#include "platform/rtl/run_error.h"

namespace kv9::rtl {

void halt(int code) { throw ProgramEnd{code}; }

void runErrorAt(int code, std::string location) { throw RunError{code, std::move(location)}; }

void runError(int code, std::string_view what, SourceLocation where) {
  runErrorAt(code, locationOf(where, what));
}

std::string locationOf(SourceLocation where, std::string_view what) {
  std::string_view file = where.file_name();
  const size_t slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::string out = std::string(file) + ":" + std::to_string(where.line());
  if (!what.empty()) out += " (" + std::string(what) + ")";
  return out;
}

}  // namespace kv9::rtl
