#pragma once
// Runs a program's main block: every way it ends (its normal end, Halt,
// INT 21h 4Ch, a run-time error stop) runs the exit procedures, last
// registered first, and then, for a run-time error, writes
// "Runtime error N at LOCATION" to the console. Returns the exit code.
// PowerOff and other exceptions pass through.

#include <functional>

namespace kv9::rtl {

int runMain(const std::function<void()>& program);

}  // namespace kv9::rtl
