#pragma once
// Runs the real kv9run (or another program of the magazine) on the headless
// host in a fresh copy of the magazine folder, with a script; the folder
// (with what the script wrote) stays until the object goes.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kv9::tests {

class HeadlessReader {
 public:
  explicit HeadlessReader(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("kv9-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(KV9_MAGAZINE_DIR, dir_, std::filesystem::copy_options::recursive);
  }
  ~HeadlessReader() { std::filesystem::remove_all(dir_); }
  HeadlessReader(const HeadlessReader&) = delete;
  HeadlessReader& operator=(const HeadlessReader&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  // The program's exit code, or -1 when it did not end normally.
  int run(const std::string& script, const std::string& program = "kv9run") {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string command = "cd '" + dir_.string() + "' && env -u KV9_DEVICE_FD -u KV9_MACHINE KV9_HOST=headless " +
                                "KV9_SCRIPT=script.txt ./" + program + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace kv9::tests
