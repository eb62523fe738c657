// DOS path parsing and resolution on any path: the first input byte picks
// the current folder (the root or a folder below it), the rest is the path
// as a program passes it to DOS. Whatever it names, a path that resolves
// stays inside the folder that is drive C: — lexically and on disk.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_pc.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

// Drive C: with a folder, a folder inside it, files in both, and host
// names DOS cannot show.
const fs::path& Root() {
  static const fs::path root = [] {
    const fs::path r = fs::canonical(kv9::fuzz::DosFolder());
    fs::create_directories(r / "SUB" / "Deeper");
    kv9::tests::writeFile(r / "A.TXT", "a");
    kv9::tests::writeFile(r / "SUB" / "b.txt", "b");
    kv9::tests::writeFile(r / "SUB" / "Deeper" / "C.DAT", "c");
    kv9::tests::writeFile(r / "a long host name.txt", "l");
    return r;
  }();
  return root;
}

bool Inside(const fs::path& path, const fs::path& root) {
  const fs::path normal = path.lexically_normal();
  const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), normal.begin(), normal.end());
  return rootEnd == root.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9::dos;
  if (size == 0) return -1;
  const fs::path& root = Root();
  static const HostFolder drive(root.string());
  const std::vector<std::vector<FolderStep>> currents = {
      {}, {{"SUB", "SUB"}}, {{"SUB", "SUB"}, {"Deeper", "DEEPER"}}};
  const std::vector<FolderStep>& current = currents[data[0] % currents.size()];

  const DosPath path = parseDosPath(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  const Location where = drive.locate(path, current);
  if (where.error != DosError::None) return 0;
  // Lexically inside, and on disk too: what exists resolves inside the root.
  if (!Inside(where.hostPath, root)) std::abort();
  std::error_code error;
  const fs::path real = fs::weakly_canonical(where.hostPath, error);
  if (!error && !Inside(real, root)) std::abort();
  if (where.exists && !fs::exists(where.hostPath)) std::abort();
  return 0;
}
