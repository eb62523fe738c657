#pragma once
// The starter's own failures: a German line on the screen (and the host's
// standard output), then the end with exit code 1.

#include <string_view>

namespace kv9::starter {

// Code page 437 texts.
inline constexpr std::string_view kTitleUnreadable = "Das Titelbild kv9start.scr fehlt oder ist nicht lesbar.";
inline constexpr std::string_view kTitleOutsideScreen = "Das Titelbild kv9start.scr passt nicht in den Textbildschirm.";
inline constexpr std::string_view kNotEnoughMemory = "Speicherkapazit\x84t reicht nicht aus";
inline constexpr std::string_view kInvalidFunction = "Unzul\x84ssiger Funktionsaufruf";

[[noreturn]] void StopWith(std::string_view message);

}  // namespace kv9::starter
