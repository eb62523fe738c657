/*
 * Settles which host folder becomes the DOS drive and which name is opened in it, copying the file
 * only when its own name will not do. The constructor either sets both root and name or throws
 * InputError, so a finished object has the pair ready.
 */
#include "tools/kv9tool/dos_file.h"

#include <cctype>

#include "tools/kv9tool/command.h"

namespace kv9::tool {

namespace fs = std::filesystem;

bool isDosName(const std::string& name) {
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  // A second dot ends up in the extension and is refused here: A.B.C splits into A and B.C.
  for (const char c : base + extension) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7F || std::string_view("\"*+,./:;<=>?[\\]|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

DosFile::DosFile(const fs::path& hostFile, std::string dosName) {
  std::error_code error;
  if (!fs::is_regular_file(hostFile, error)) throw InputError(hostFile.string() + ": no such file");
  const std::string own = hostFile.filename().string();
  // A requested name equal to the file's own, case included, needs no copy and skips the 8.3 test.
  if ((dosName.empty() && isDosName(own)) || dosName == own) {
    root_ = hostFile.has_parent_path() ? hostFile.parent_path().string() : ".";
    name_ = own;
    return;
  }
  // The extension carries its dot, so four characters keep three letters: song.module becomes
  // FILE.mod.
  if (dosName.empty()) dosName = "FILE" + hostFile.extension().string().substr(0, 4);
  try {
    temporary_.emplace("kv9tool");
  } catch (const std::runtime_error&) {
    throw InputError("cannot make a temporary folder");
  }
  fs::copy_file(hostFile, temporary_->path() / dosName, error);
  if (error) throw InputError(hostFile.string() + ": cannot be read (" + error.message() + ")");
  root_ = temporary_->string();
  name_ = dosName;
}

DosFile::~DosFile() = default;

}  // namespace kv9::tool
