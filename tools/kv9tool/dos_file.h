#pragma once
// A host file as the headless machine's DOS sees it. DOS knows only names of
// up to 8 + 3 characters in its drive's folder: a file whose name fits is
// reached with the drive rooted at its own folder; any other (a long name, a
// name the program insists on) is copied into a temporary folder under the
// name the program opens.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/temp_folder.h"

namespace kv9::tool {

// Whether DOS finds a file of this name (8.3, no blanks or wildcards).
bool isDosName(const std::string& name);

class DosFile {
 public:
  // `dosName` empty: the file's own name when it fits, else "FILE" with the
  // file's extension cut to 3 characters.
  explicit DosFile(const std::filesystem::path& hostFile, std::string dosName = "");
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  const std::string& root() const { return root_; }  // the DOS drive's host folder
  const std::string& name() const { return name_; }  // the name in it

 private:
  std::string root_;
  std::string name_;
  std::optional<files::TempFolder> temporary_;  // none when the drive is the file's own folder
};


}  // namespace kv9::tool
