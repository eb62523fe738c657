// The shared test scaffolding: folders that never collide and always go,
// and whole-file round trips.

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace kv9::tests {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsFreshAndGoesWithItsContentsEvenWhenMadeReadOnly) {
  fs::path first;
  {
    TempFolder a("support");
    TempFolder b("support");
    // Copied out, since the folder object is gone when the path is checked.
    first = a.path();
    EXPECT_NE(a.path(), b.path()) << "two folders with one label in one process";
    EXPECT_TRUE(fs::is_empty(a.path()));
    writeFile(a / "sub" / "x.bin", "x");
    // Without owner write on the folder an ordinary user cannot delete its entries, which puts the
    // removal at the scope's end to the test.
    fs::permissions(a.path(), fs::perms::owner_write, fs::perm_options::remove);
  }
  EXPECT_FALSE(fs::exists(first));
}

TEST(TempFolder, KeepLeavesItOnDisk) {
  fs::path kept;
  {
    TempFolder a("support");
    a.keep();
    kept = a.path();
  }
  EXPECT_TRUE(fs::is_directory(kept));
  // keep() turned the removal off, so the test clears up itself.
  fs::remove_all(kept);
}

TEST(Files, ReadBackEveryByteAndReadAMissingFileAsEmpty) {
  TempFolder folder("support");
  // The length 6 is needed: without it the string would stop at the zero byte, after "a".
  const std::string bytes("a\0\r\n\x1A\xFF", 6);
  writeFile(folder / "f.bin", bytes);
  EXPECT_EQ(readFile(folder / "f.bin"), bytes);
  // One byte over six, so leftovers would show if the file were not truncated.
  writeFile(folder / "f.bin", "z");
  EXPECT_EQ(readFile(folder / "f.bin"), "z") << "writing replaces the file";
  EXPECT_EQ(readFile(folder / "missing"), "");
}

}  // namespace
}  // namespace kv9::tests
