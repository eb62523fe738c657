#pragma once
// A fresh, empty folder of its own under the system's temporary folder, or
// under a folder given (kv9-<label>-XXXXXX), removed with everything in it when the object goes,
// unless keep() was called (a failed test leaves its files to look at).
// Throws std::runtime_error when no folder can be made.

#include <filesystem>
#include <string>
#include <string_view>

namespace kv9::files {

class TempFolder {
 public:
  explicit TempFolder(std::string_view label);
  TempFolder(std::string_view label, const std::filesystem::path& parent);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  std::string string() const { return path_.string(); }

  // Leaves the folder on disk when the object goes.
  void keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace kv9::files
