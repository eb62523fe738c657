#pragma once
// A temporary folder where real programs run as processes on the headless
// host: empty, or a copy of a folder (the magazine folder). run() writes the
// script to script.txt and starts the program in the folder with
// KV9_HOST=headless, its console output going to out.txt; nothing of the
// caller's own machine, drive or interpreter (KV9_MACHINE, KV9_DEVICE_FD,
// KV9_DRIVE, KV9_DRIVE_WRITES, COMSPEC) reaches it.

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace kv9::tests {

class HeadlessFolder {
 public:
  explicit HeadlessFolder(std::string_view label) : folder_(label) {}
  // A copy of everything in `source`.
  HeadlessFolder(std::string_view label, const std::filesystem::path& source);

  const std::filesystem::path& dir() const { return folder_.path(); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return folder_ / name; }

  // Runs ./program (or a program named by its absolute path, with any
  // arguments) in the folder with the script; `environment` adds NAME=value
  // words for env(1). Returns the program's exit code, or -1 when it did not end normally.
  int run(std::string_view program, std::string_view script, std::string_view environment = {});

  // A file in the folder ("" when missing), and the console output of the last run.
  std::string file(const std::filesystem::path& name) const;
  std::string out() const { return file("out.txt"); }

  void keep() { folder_.keep(); }

 private:
  TempFolder folder_;
};

}  // namespace kv9::tests
