#pragma once
// How a program ends: Halt with an exit code, or a run-time error stop with
// its number and the location of the failing operation. Both unwind the
// program as exceptions; runMain (run_main.h) turns them into an exit code.

#include "platform/rtl/source_location.h"
#include <string>
#include <string_view>

#include "platform/dos/program_end.h"

namespace kv9::rtl {

// Run-time error numbers the library raises itself.
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kFileNotOpenForInput = 104;
inline constexpr int kFileNotOpenForOutput = 105;
inline constexpr int kRangeError = 201;
inline constexpr int kStackOverflow = 202;
inline constexpr int kHeapOverflow = 203;
inline constexpr int kInvalidPointer = 204;

struct RunError {
  int code = 0;
  std::string location;
};

using dos::ProgramEnd;

// Ends the program with an exit code (after the exit procedures).
[[noreturn]] void halt(int code = 0);

// The run-time error stop: "Runtime error N at LOCATION", exit code N.
[[noreturn]] void runErrorAt(int code, std::string location);
[[noreturn]] void runError(int code, std::string_view what,
                           SourceLocation where = SourceLocation::current());

// "file.cpp:42 (what)": the caller's place and the operation.
std::string locationOf(SourceLocation where, std::string_view what);

}  // namespace kv9::rtl
