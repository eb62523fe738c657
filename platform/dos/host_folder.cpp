/*
 * Finds the host entry behind a DOS path by listing host folders and comparing the DOS form of
 * each name in them. locate walks the path's folders from the root or the current folder and
 * returns one host path for reading and one for writing; makeWriteFolder then creates the folders
 * the write path needs. The object keeps only its two root paths, so each lookup reads the host
 * folders anew and sees changes made there meanwhile.
 */
#include "platform/dos/host_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/cp437/cp437.h"

namespace kv9::dos {
namespace {

bool isFolder(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool existsOnHost(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0;
}

}  // namespace

// "ReadMe.txt" is seen as "README.TXT". "meinecharts.text" normalises to "MEINECHA.TEX", which
// differs from its plain upper-case form, so it gets no DOS name.
std::string dosNameOfHostEntry(std::string_view hostName) {
  try {
    const std::string bytes = cp437::fromUtf8(hostName);
    const auto normalised = normaliseComponent(bytes);
    // Only names that are already 8.3 are visible: a longer host name
    // would otherwise be reachable under a cut name it does not have.
    if (!normalised || *normalised != dosUpper(bytes)) return "";
    return *normalised;
  } catch (const cp437::Unmappable&) {
    return "";
  }
}

HostFolder::HostFolder(std::string rootPath, std::string writeRoot)
    : root_(std::move(rootPath)), writeRoot_(std::move(writeRoot)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  while (writeRoot_.size() > 1 && writeRoot_.back() == '/') writeRoot_.pop_back();
}

// Joins the names without looking at the disk, so the result need not exist.
std::string HostFolder::hostPathOf(const std::vector<FolderStep>& folder) const {
  std::string path = root_;
  for (const FolderStep& step : folder) path += "/" + step.hostName;
  return path;
}

std::string HostFolder::writePathOf(const std::vector<FolderStep>& folder) const {
  if (!layered()) return hostPathOf(folder);
  std::string path = writeRoot_;
  for (const FolderStep& step : folder) {
    // Once a step is missing in the writable layer, the path names a folder that cannot be listed,
    // so the steps below it fall back to their installed names too.
    const std::string there = findIn(path, step.dosName);
    path += "/" + (there.empty() ? step.hostName : there);
  }
  return path;
}

std::vector<std::string> HostFolder::layersOf(const std::vector<FolderStep>& folder) const {
  if (!layered()) return {hostPathOf(folder)};
  return {writePathOf(folder), hostPathOf(folder)};
}

std::vector<std::string> HostFolder::entries(const std::string& hostFolder) const {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(hostFolder.c_str()), closedir);
  // A folder that cannot be opened counts as empty; the walks through the writable layer rely on
  // this, as its folders may not exist yet.
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

std::string HostFolder::findIn(const std::string& hostFolder, const std::string& dosName) const {
  for (const std::string& entry : entries(hostFolder)) {
    // If two host names differ only in case, the first one in the host's listing order is taken.
    if (dosNameOfHostEntry(entry) == dosName) return entry;
  }
  return "";
}

DosError HostFolder::makeWriteFolder(const Location& loc) const {
  if (!layered()) return DosError::None;
  std::string path = writeRoot_;
  // The writable root itself may be missing too; its parents are the user's.
  std::vector<std::string> levels;
  // Lists the parents from the top down, as mkdir makes one level at a time: "/home/u/mag" gives
  // "/home", "/home/u" and then the whole path. The search starts at 1 to pass over the leading
  // slash.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    levels.push_back(path.substr(0, slash));
  }
  levels.push_back(path);
  for (const FolderStep& step : loc.folder) {
    const std::string there = findIn(path, step.dosName);
    path += "/" + (there.empty() ? step.hostName : there);
    levels.push_back(path);
  }
  for (const std::string& level : levels) {
    if (isFolder(level)) continue;
    // A failed mkdir is no error if the folder is there now, for example because another process
    // has just made it.
    if (mkdir(level.c_str(), 0777) != 0 && !isFolder(level)) return DosError::PathNotFound;
  }
  return DosError::None;
}

Location HostFolder::locate(const DosPath& path, const std::vector<FolderStep>& current) const {
  Location loc;
  if (path.error != DosError::None) {
    loc.error = path.error;
    return loc;
  }
  std::vector<FolderStep> folder = path.absolute ? std::vector<FolderStep>{} : current;
  // A folder is there when either layer has it; its installed name counts
  // first, so that the writable layer makes it under the same name.
  auto findFolder = [this](const std::vector<FolderStep>& where, const std::string& dosName) -> std::string {
    std::vector<std::string> layers = layersOf(where);
    std::reverse(layers.begin(), layers.end());
    for (const std::string& layer : layers) {
      const std::string hostName = findIn(layer, dosName);
      // A file of that name doesn't count, and the search goes on in the next layer.
      if (!hostName.empty() && isFolder(layer + "/" + hostName)) return hostName;
    }
    return "";
  };
  for (const std::string& step : path.folders) {
    if (step == ".") continue;
    if (step == "..") {
      if (folder.empty()) {
        loc.error = DosError::PathNotFound;
        return loc;
      }
      // Steps are resolved as they come, so in "A\..\B" the folder A must exist even though the
      // path leaves it again.
      folder.pop_back();
      continue;
    }
    const std::string hostName = findFolder(folder, step);
    if (hostName.empty()) {
      loc.error = DosError::PathNotFound;
      return loc;
    }
    folder.push_back(FolderStep{hostName, step});
  }
  if (path.name.empty()) {
    loc.hostPath = hostPathOf(folder);
    loc.writePath = writePathOf(folder);
    loc.folder = std::move(folder);
    loc.exists = true;
    loc.isFolder = true;
    return loc;
  }
  // The writable layer's entry hides an installed one of the same name.
  const std::string writeBase = writePathOf(folder);
  std::string readBase = writeBase;
  std::string hostName = findIn(writeBase, path.name);
  if (hostName.empty() && layered()) {
    readBase = hostPathOf(folder);
    hostName = findIn(readBase, path.name);
    // The installed layer is searched only when the writable one has no such name, so a hit here
    // means the entry still has to be copied before it is changed.
    loc.installedOnly = !hostName.empty();
  }
  loc.dosName = path.name;
  if (hostName.empty()) {
    // A new entry: its host name is the upper-case DOS name in UTF-8.
    loc.hostPath = loc.writePath = writeBase + "/" + cp437::toUtf8(path.name);
  } else {
    loc.hostPath = readBase + "/" + hostName;
    // For an installed entry the two paths differ only in their base, so a copy in the writable
    // layer keeps the installed spelling of the name.
    loc.writePath = writeBase + "/" + hostName;
    // A listed name can still lead nowhere, as a broken symbolic link does; it then counts as not
    // existing.
    loc.exists = existsOnHost(loc.hostPath);
    loc.isFolder = isFolder(loc.hostPath);
    loc.installedOnly = loc.installedOnly && loc.exists;
  }
  loc.folder = std::move(folder);
  return loc;
}

}  // namespace kv9::dos
