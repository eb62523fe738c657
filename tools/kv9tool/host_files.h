#pragma once
// Reading inputs and writing outputs on the host. An output is written under
// a temporary name beside its target and renamed when complete, so a failed
// run leaves no half file; an output that is one of the inputs is refused.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kv9::tool {

// The whole file; InputError naming it when it cannot be read.
std::vector<uint8_t> readInput(const std::filesystem::path& path);
std::string readInputText(const std::filesystem::path& path);

// UsageError when `output` names the same file as one of `inputs`.
void refuseOverwrite(const std::filesystem::path& output, std::span<const std::filesystem::path> inputs);

// A temporary file beside the target; removed unless commit() renamed it.
class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::filesystem::path& temporary() const { return temporary_; }
  // The temporary file takes the target's name; InputError when it cannot.
  void commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

// Writes the bytes through an OutputFile.
void writeOutput(const std::filesystem::path& target, std::span<const uint8_t> bytes);
void writeOutput(const std::filesystem::path& target, std::string_view text);

}  // namespace kv9::tool
