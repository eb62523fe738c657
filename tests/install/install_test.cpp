// The magazine installed into a temporary prefix with `cmake --install` and
// started through its launcher from another folder, headless: the options
// choose the program, what the reader saves lands in the user's data folder
// and the installed folder stays as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/files.h"
#include "tests/support/headless_folder.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using kv9::tests::HeadlessFolder;
using kv9::tests::readFile;
using kv9::tests::TempFolder;

// A checksum of every file below the folder, by its relative path.
std::map<std::string, size_t> checksums(const fs::path& folder) {
  std::map<std::string, size_t> sums;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      sums[fs::relative(entry.path(), folder).string()] = std::hash<std::string>{}(readFile(entry.path()));
    }
  }
  return sums;
}

// Width and height from a PNG's header; {0, 0} when it is none.
std::pair<int, int> pngSize(const fs::path& file) {
  const std::string bytes = readFile(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto big = [&](size_t at) {
    int v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  return {big(16), big(20)};
}

class InstalledMagazine : public ::testing::Test {
 protected:
  // One installation for every test of the suite.
  static void SetUpTestSuite() {
    prefix_ = std::make_unique<TempFolder>("install-prefix");
    const std::string command = std::string("'") + KV9_CMAKE + "' --install '" + KV9_BUILD_DIR + "' --prefix '" +
                                prefix_->string() + "' > '" + prefix_->string() + "/install.log' 2>&1";
    installed_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { prefix_.reset(); }
  void SetUp() override { ASSERT_TRUE(installed_) << readFile(*prefix_ / "install.log"); }

  static fs::path launcher() { return *prefix_ / "bin/korvante9"; }
  static fs::path magazine() { return *prefix_ / "share/korvante9"; }

  static std::unique_ptr<TempFolder> prefix_;
  static bool installed_;
};
std::unique_ptr<TempFolder> InstalledMagazine::prefix_;
bool InstalledMagazine::installed_ = false;

TEST_F(InstalledMagazine, HoldsTheProgramsTheDataTheDesktopEntryTheIconsAndTheManualPage) {
  for (const char* program : {"starter", "kv9run", "kv9demo"}) {
    const fs::path file = magazine() / program;
    EXPECT_TRUE(fs::exists(file)) << program;
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
  }
  for (const auto& [file, _] : checksums(fs::path(KV9_BUILD_DIR) / "magazine")) {
    EXPECT_TRUE(fs::exists(magazine() / file)) << file << " of the magazine folder is not installed";
  }
  // The editors' toolkit goes beside the launcher when it is built.
  EXPECT_EQ(fs::exists(*prefix_ / "bin/kv9tool"), fs::exists(fs::path(KV9_BUILD_DIR) / "bin/kv9tool"));
  EXPECT_TRUE(fs::exists(*prefix_ / "share/applications/korvante9.desktop"));
  // Manual pages compressed, as man finds them and Debian's policy asks.
  EXPECT_TRUE(fs::exists(*prefix_ / "share/man/man6/korvante9.6.gz"));
  EXPECT_EQ(fs::exists(*prefix_ / "share/man/man1/kv9tool.1.gz"), fs::exists(fs::path(KV9_BUILD_DIR) / "bin/kv9tool"));
  EXPECT_TRUE(fs::exists(*prefix_ / "share/doc/korvante9/copyright"));
  EXPECT_TRUE(fs::exists(*prefix_ / "share/doc/korvante9/changelog.gz"));
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(pngSize(*prefix_ / "share/icons/hicolor" / dim / "apps/korvante9.png"), std::make_pair(size, size)) << dim;
  }
}

TEST_F(InstalledMagazine, TheReaderRunsFromAnotherFolderAndAVoteIsSavedInTheUsersDataFolder) {
  const auto before = checksums(magazine());
  TempFolder data("install-xdg");
  HeadlessFolder elsewhere("install-run");
  // The menu, then the charts form: "Speichern" with a file name and the
  // voter's name, "Ende", and the menu's quit button.
  const std::string script =
      "wait 2\nshot menu.png\n"
      "mouse 400 195\nclick left\nwait 3\n"
      "mouse 112 16\nclick left\nwait-input\ntype ergebnis.txt\nkey Enter\nwait-input\n"
      "type Leser\nkey Enter\nwait-input\n"
      "mouse 532 16\nclick left\nwait 2\n"
      "mouse 30 195\nclick left\nwait-exit\n";
  EXPECT_EQ(elsewhere.run(launcher().string() + " --reader", script, "XDG_DATA_HOME=" + data.string()), 0)
      << elsewhere.out();

  EXPECT_EQ(pngSize(elsewhere / "menu.png"), std::make_pair(640, 480)) << "the shot lands in the current folder";
  const std::string saved = readFile(data / "korvante9/ERGEBNIS.TXT");
  EXPECT_NE(saved.find("Hier sind die Charts von Leser"), std::string::npos) << saved;
  EXPECT_EQ(checksums(magazine()), before) << "the installed folder is never written";
}

TEST_F(InstalledMagazine, TheUsersChangedFileIsReadInPlaceOfTheInstalledOne) {
  TempFolder data("install-xdg");
  kv9::tests::writeFile(data / "korvante9/chdta.dat", ">Meine Kategorie\r\nEins\r\nZwei\r\n");
  HeadlessFolder elsewhere("install-changed");
  elsewhere.run(launcher().string() + " --reader", "wait 2\nmouse 400 195\nclick left\nwait 3\ntext form.txt\nquit\n",
                "XDG_DATA_HOME=" + data.string());
  const std::string form = elsewhere.file("form.txt");
  EXPECT_NE(form.find("Meine Kategorie"), std::string::npos) << form << elsewhere.out();
  EXPECT_EQ(form.find("Beste"), std::string::npos) << "the installed chdta.dat was read";
}

TEST_F(InstalledMagazine, TheLaunchersOptionsChooseTheProgramAndTheMachine) {
  struct Case {
    const char* arguments;
    int exitCode;
    const char* output;  // a part of what it writes
    std::pair<int, int> shot;
    const char* script = "wait 1.5\nshot s.png\nquit\n";
  };
  const Case cases[] = {
      {"--version", 0, "korvante9 " KV9_VERSION, {0, 0}},
      {"--help", 0, "--machine SETTINGS", {0, 0}},
      {"--frobnicate", 2, "unknown option '--frobnicate'", {0, 0}},
      {"--machine", 2, "--machine needs", {0, 0}},
      {"--reader --machine video=teletype", 2, "KV9_MACHINE", {0, 0}},
      {"--reader", 0, "", {640, 480}},
      {"--intro --fullscreen", 0, "", {320, 200}},
      {"--machine=video=ega", 0, "", {640, 350}},
      // The starter runs the reader from the installed folder.
      {"", 0, "Direkt zu KORVANTE", {640, 480}, "wait 1\nkey 2\nwait 3\nshot s.png\nquit\n"},
  };
  for (const Case& c : cases) {
    TempFolder data("install-xdg");
    HeadlessFolder elsewhere("install-options");
    const int code =
        elsewhere.run(launcher().string() + " " + c.arguments, c.script, "XDG_DATA_HOME=" + data.string());
    EXPECT_EQ(code, c.exitCode) << c.arguments << "\n" << elsewhere.out();
    EXPECT_NE(elsewhere.out().find(c.output), std::string::npos) << c.arguments << "\n" << elsewhere.out();
    EXPECT_EQ(pngSize(elsewhere / "s.png"), c.shot) << c.arguments;
  }
}

}  // namespace
