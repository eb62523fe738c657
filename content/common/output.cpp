/*
 * Reads and writes whole files in binary mode, so line ends pass through unchanged, and reports
 * failures as std::runtime_error. Both writeFile overloads end in the span one, which compares the
 * old content before it opens the file for writing.
 */
#include "content/common/output.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kv9::content {

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::error_code ec;
  // With an error code a failing check counts as "not there" instead of throwing.
  if (std::filesystem::exists(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The sizes must be compared first, because std::equal takes its length from old alone.
    if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin())) return;
  }
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("error while writing " + path.string());
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  writeFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace kv9::content
