/*
 * Moves whole files between the host and the tool, turning failures into the errors that main
 * reports. Reading goes through readInput, and the text form only changes the container, so CR and
 * LF stay as they are in the file. Writing goes through OutputFile: construct it, fill the file at
 * temporary(), close that, then call commit().
 */
#include "tools/kv9tool/host_files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tools/kv9tool/command.h"

namespace kv9::tool {

namespace fs = std::filesystem;

std::vector<uint8_t> readInput(const fs::path& path) {
  std::error_code error;
  // POSIX can open a folder for reading and fail only at the first read, so it is refused here
  // with a clearer message.
  if (fs::is_directory(path, error)) throw InputError(path.string() + ": is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path.string() + ": cannot be read");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw InputError(path.string() + ": cannot be read");
  return bytes;
}

std::string readInputText(const fs::path& path) {
  const std::vector<uint8_t> bytes = readInput(path);
  return std::string(bytes.begin(), bytes.end());
}

void refuseOverwrite(const fs::path& output, std::span<const fs::path> inputs) {
  for (const fs::path& input : inputs) {
    std::error_code error;
    // The first test sees through links but needs an existing output; comparing the resolved paths
    // also works for an output not yet made.
    if (fs::equivalent(output, input, error) || fs::weakly_canonical(output, error) == fs::weakly_canonical(input, error))
      throw UsageError(output.string() + ": is an input; kv9tool never writes over an input");
  }
}

OutputFile::OutputFile(fs::path target) : target_(std::move(target)) {
  const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  // The target's name stays at the end, so its extension does too.
  const std::string suffix = "-" + target_.filename().string();
  // mkstemps replaces the six X in place and must be told how much follows them: for song.wav that
  // is "-song.wav", 9 characters. Using the target's folder keeps the later rename within one
  // directory.
  std::string pattern = (folder / (".kv9tool-XXXXXX" + suffix)).string();
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw InputError(target_.string() + ": cannot be written (no temporary file in " + folder.string() + ")");
  close(fd);
  temporary_ = pattern;
}

OutputFile::~OutputFile() {
  if (committed_) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

void OutputFile::commit() {
  std::error_code error;
  // mkstemp makes the file for the owner only; an output is an ordinary file.
  fs::permissions(temporary_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                  error);
  // The rename sets error anew, so a failed permission change alone does not stop the output.
  fs::rename(temporary_, target_, error);
  if (error) throw InputError(target_.string() + ": cannot be written (" + error.message() + ")");
  // Set only after the rename succeeded; when commit throws, the destructor still removes the
  // temporary file.
  committed_ = true;
}

void writeOutput(const fs::path& target, std::span<const uint8_t> bytes) {
  OutputFile out(target);
  {
    std::ofstream file(out.temporary(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test after it also catches a write that fails only at the
    // end, such as on a full disk.
    file.close();
    if (!file) throw InputError(target.string() + ": cannot be written");
  }
  out.commit();
}

void writeOutput(const fs::path& target, std::string_view text) {
  writeOutput(target, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace kv9::tool
