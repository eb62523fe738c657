#pragma once
// The host folder that is drive C: of a program (the folder it started in).
// DOS paths are resolved onto it one component at a time, matching host
// entries without regard to case; no path ever leaves it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_names.h"

namespace kv9::dos {

// One folder below the root: its host name and the DOS name it is seen by.
struct FolderStep {
  std::string hostName;
  std::string dosName;
};

struct Location {
  DosError error = DosError::None;
  std::vector<FolderStep> folder;  // the folder that holds the entry
  std::string hostPath;            // the entry's host path (also when it does not exist yet)
  std::string dosName;             // the entry's 8.3 name ("" for the folder itself)
  bool exists = false;
  bool isFolder = false;
};

class HostFolder {
 public:
  explicit HostFolder(std::string rootPath);

  const std::string& root() const { return root_; }
  std::string hostPathOf(const std::vector<FolderStep>& folder) const;

  // Resolves a parsed path from `current`. A folder that does not exist, or
  // ".." at the root, is PathNotFound. A new entry gets its upper-case name.
  Location locate(const DosPath& path, const std::vector<FolderStep>& current) const;

  // The names of the entries of a host folder ("." and ".." left out).
  std::vector<std::string> entries(const std::string& hostFolder) const;

 private:
  std::string root_;
};

// The 8.3 DOS name a host entry is seen by, "" when it has none (a long
// name, or characters outside code page 437).
std::string dosNameOfHostEntry(std::string_view hostName);

}  // namespace kv9::dos
