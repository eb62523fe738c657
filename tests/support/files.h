#pragma once
// Whole files as bytes in a string, for tests.

#include <filesystem>
#include <string>
#include <string_view>

namespace kv9::tests {

// The file's bytes; empty when it is missing or unreadable.
std::string readFile(const std::filesystem::path& path);
// Writes the bytes, replacing the file; makes the folders on the way.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kv9::tests
