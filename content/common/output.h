#pragma once
// Writing generated files: a generator writes each file only when its bytes
// changed, so that a rebuild leaves unchanged files (and their times) alone.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kv9::content {

using Bytes = std::vector<uint8_t>;

void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void writeFile(const std::filesystem::path& path, const std::string& text);
Bytes readFile(const std::filesystem::path& path);

}  // namespace kv9::content
