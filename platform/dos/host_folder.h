#pragma once
// The host folder that is drive C: of a program (the folder it started in).
// DOS paths are resolved onto it one component at a time, matching host
// entries without regard to case; no path ever leaves it.
//
// An installed magazine is a drive of two layers: the installed folder,
// never written, and a writable folder of the user's over it. An entry of
// the writable layer hides the installed one of the same DOS name; every
// write goes to the writable layer, whose folders are made when a write
// needs them. Without a writable layer the folder itself is the drive.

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
  std::string hostPath;            // the entry's host path to read (also when it does not exist yet)
  std::string writePath;           // where writing the entry goes (hostPath without a writable layer)
  std::string dosName;             // the entry's 8.3 name ("" for the folder itself)
  bool exists = false;
  bool isFolder = false;
  bool installedOnly = false;      // it exists in the installed layer alone
};

class HostFolder {
 public:
  // `writeRoot` empty: the root folder is the drive, read and written.
  explicit HostFolder(std::string rootPath, std::string writeRoot = {});

  const std::string& root() const { return root_; }
  bool layered() const { return !writeRoot_.empty(); }
  // The folder in the root (installed) layer.
  std::string hostPathOf(const std::vector<FolderStep>& folder) const;
  // The host folders a DOS folder is made of, the writable layer first.
  std::vector<std::string> layersOf(const std::vector<FolderStep>& folder) const;

  // Resolves a parsed path from `current`. A folder that does not exist, or
  // ".." at the root, is PathNotFound. A new entry gets its upper-case name.
  Location locate(const DosPath& path, const std::vector<FolderStep>& current) const;

  // Makes the writable layer's folders that hold the entry, when missing.
  DosError makeWriteFolder(const Location& loc) const;

  // The names of the entries of a host folder ("." and ".." left out).
  std::vector<std::string> entries(const std::string& hostFolder) const;

 private:
  // The folder in the writable layer: each step by the name it has there,
  // else by its name in the installed layer (the name it gets when made).
  std::string writePathOf(const std::vector<FolderStep>& folder) const;
  // The host entry of a host folder seen by this DOS name ("" when none).
  std::string findIn(const std::string& hostFolder, const std::string& dosName) const;

  std::string root_;
  std::string writeRoot_;
};

// The 8.3 DOS name a host entry is seen by, "" when it has none (a long
// name, or characters outside code page 437).
std::string dosNameOfHostEntry(std::string_view hostName);

}  // namespace kv9::dos
