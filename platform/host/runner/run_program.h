#pragma once
// Runs a program of the magazine as this process's program: on the machine
// of its parent when it was started by another program (KV9_DEVICE_FD),
// else on a new machine presented in an SDL window or, with
// KV9_HOST=headless, on the headless host with the script KV9_SCRIPT.
// KV9_MACHINE chooses the machine profile, KV9_DRIVE and KV9_DRIVE_WRITES
// the drive (the current folder when unset). Returns the process exit code.

#include <functional>
#include <string_view>

namespace kv9::host {

int runProgram(std::string_view dosName, const std::function<void()>& main);

}  // namespace kv9::host
