#include "platform/files/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace kv9::files {

TempFolder::TempFolder(std::string_view label) : TempFolder(label, std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(std::string_view label, const std::filesystem::path& parent) {
  // mkdtemp picks a name no other process or test has, so runs in parallel
  // never share a folder.
  std::string pattern = (parent / ("kv9-" + std::string(label) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  if (keep_) return;
  // A test may have taken the write permission away to provoke an error.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kv9::files
