#pragma once
// A program's end (INT 21h function 4Ch, or the run-time library's Halt):
// thrown through the program and caught by whoever runs it.

namespace kv9::dos {

struct ProgramEnd {
  int code = 0;
};

}  // namespace kv9::dos
