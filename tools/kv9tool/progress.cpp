/*
 * Redraws one status line on stderr in place. The constructor asks once whether stderr is a
 * terminal; if not, show and the destructor print nothing.
 */
#include "tools/kv9tool/progress.h"

#include <unistd.h>

#include <cstdio>

namespace kv9::tool {

Progress::Progress(std::string what, int total)
    : what_(std::move(what)), total_(total), terminal_(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() {
  if (terminal_) std::fprintf(stderr, "\r\033[K");
}

void Progress::show(int done, std::string_view item) {
  if (!terminal_) return;
  std::fprintf(stderr, "\r\033[K%s %d/%d %.*s", what_.c_str(), done, total_, static_cast<int>(item.size()), item.data());
  std::fflush(stderr);
}

}  // namespace kv9::tool
