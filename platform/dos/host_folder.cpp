#include "platform/dos/host_folder.h"

#include <dirent.h>
#include <sys/stat.h>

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

HostFolder::HostFolder(std::string rootPath) : root_(std::move(rootPath)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string HostFolder::hostPathOf(const std::vector<FolderStep>& folder) const {
  std::string path = root_;
  for (const FolderStep& step : folder) path += "/" + step.hostName;
  return path;
}

std::vector<std::string> HostFolder::entries(const std::string& hostFolder) const {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(hostFolder.c_str()), closedir);
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

Location HostFolder::locate(const DosPath& path, const std::vector<FolderStep>& current) const {
  Location loc;
  if (path.error != DosError::None) {
    loc.error = path.error;
    return loc;
  }
  std::vector<FolderStep> folder = path.absolute ? std::vector<FolderStep>{} : current;
  auto findIn = [this](const std::vector<FolderStep>& where, const std::string& dosName) -> std::string {
    for (const std::string& entry : entries(hostPathOf(where))) {
      if (dosNameOfHostEntry(entry) == dosName) return entry;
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
      folder.pop_back();
      continue;
    }
    const std::string hostName = findIn(folder, step);
    if (hostName.empty() || !isFolder(hostPathOf(folder) + "/" + hostName)) {
      loc.error = DosError::PathNotFound;
      return loc;
    }
    folder.push_back(FolderStep{hostName, step});
  }
  if (path.name.empty()) {
    loc.hostPath = hostPathOf(folder);
    loc.folder = std::move(folder);
    loc.exists = true;
    loc.isFolder = true;
    return loc;
  }
  const std::string hostName = findIn(folder, path.name);
  const std::string base = hostPathOf(folder);
  if (hostName.empty()) {
    // A new entry: its host name is the upper-case DOS name in UTF-8.
    loc.hostPath = base + "/" + cp437::toUtf8(path.name);
  } else {
    loc.hostPath = base + "/" + hostName;
    loc.exists = existsOnHost(loc.hostPath);
    loc.isFolder = isFolder(loc.hostPath);
  }
  loc.dosName = path.name;
  loc.folder = std::move(folder);
  return loc;
}

}  // namespace kv9::dos
