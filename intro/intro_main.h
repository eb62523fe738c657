#pragma once
// kv9demo's main program.

namespace kv9::intro {

// Starts the intro's modules, runs the five scenes in their order and ends
// the program with exit code 0.
[[noreturn]] void RunIntro();

}  // namespace kv9::intro
