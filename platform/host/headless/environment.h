#pragma once
// How a run chooses the headless host: KV9_HOST=headless, with the script
// in the file that KV9_SCRIPT names (relative to the current folder).

#include <filesystem>
#include <string>

namespace kv9::host {

inline constexpr const char* kHostVariable = "KV9_HOST";
inline constexpr const char* kScriptVariable = "KV9_SCRIPT";

// KV9_HOST says "headless".
bool headlessSelected();
// The text of a script file; ScriptError when it cannot be read or is over 64 KiB.
std::string loadScriptFile(const std::filesystem::path& path);
// The script that KV9_SCRIPT names; ScriptError when the variable is not set.
std::string scriptFromEnvironment();

}  // namespace kv9::host
