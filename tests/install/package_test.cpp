// The Debian package: built with cpack from the same install rules, its file
// list and dependencies printed and checked, installed with apt, started,
// and removed again without leftovers. Installing into /usr needs root; the
// test is skipped otherwise, and when the package is already installed here
// (it would take it away). Test runs of several build trees on one machine
// take turns through a lock file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Command {
  int status = -1;
  std::string output;
};

// Runs a shell command, its output (stdout and stderr) collected.
Command run(const std::string& command, const kv9::tests::TempFolder& where) {
  const fs::path log = where / "command.log";
  const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
  return Command{status, kv9::tests::readFile(log)};
}

bool packageInstalled(const kv9::tests::TempFolder& where) {
  return run("dpkg-query -W -f='${Status}' korvante9 | grep -q 'install ok installed'", where).status == 0;
}

// Holds the machine-wide lock of this test while it lives; waits at most
// five minutes for another run to give it up.
class MachineLock {
 public:
  MachineLock() : fd_(::open("/run/lock/kv9-package-test.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    for (int i = 0; i < 300 && fd_ >= 0; ++i) {
      if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  ~MachineLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  MachineLock(const MachineLock&) = delete;
  MachineLock& operator=(const MachineLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

// apt waits for the package database when another installation holds it.
constexpr const char* kApt = "DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=180";

TEST(DebianPackage, BuildsInstallsRunsAndGoesAgainWithoutLeftovers) {
  kv9::tests::TempFolder work("package");
  if (geteuid() != 0) GTEST_SKIP() << "installing a package needs root";
  const MachineLock lock;
  ASSERT_TRUE(lock.held()) << "another run kept the package test's lock for five minutes";
  if (packageInstalled(work)) GTEST_SKIP() << "korvante9 is installed on this machine already";

  const Command built = run(std::string("'") + KV9_CPACK + "' --config '" + KV9_BUILD_DIR + "/CPackConfig.cmake' -G DEB -B '" +
                                work.string() + "'",
                            work);
  ASSERT_EQ(built.status, 0) << built.output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(work.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << built.output;
  EXPECT_EQ(deb.filename().string().rfind("korvante9_" KV9_VERSION "_", 0), 0u) << deb;

  const Command files = run("dpkg-deb -c '" + deb.string() + "'", work);
  const Command depends = run("dpkg-deb -f '" + deb.string() + "' Depends", work);
  std::printf("%s\n-- file list --\n%s-- Depends --\n%s", deb.string().c_str(), files.output.c_str(), depends.output.c_str());
  for (const char* path : {"./usr/bin/korvante9", "./usr/share/korvante9/kv9run", "./usr/share/korvante9/starter",
                           "./usr/share/korvante9/kv9demo", "./usr/share/korvante9/artikel.dat",
                           "./usr/share/applications/korvante9.desktop", "./usr/share/man/man6/korvante9.6.gz",
                           "./usr/share/man/man1/kv9tool.1.gz", "./usr/share/doc/korvante9/copyright",
                           "./usr/share/doc/korvante9/changelog.gz",
                           "./usr/share/icons/hicolor/256x256/apps/korvante9.png"}) {
    EXPECT_NE(files.output.find(std::string(path) + "\n"), std::string::npos) << path;
  }
  EXPECT_NE(depends.output.find("libsdl2"), std::string::npos) << depends.output;
  // The copyright file in Debian's machine-readable form with its licence;
  // the manual page a gzip stream that man reads.
  const Command copyright = run("dpkg-deb --fsys-tarfile '" + deb.string() + "' | tar -xO ./usr/share/doc/korvante9/copyright", work);
  EXPECT_EQ(copyright.output.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u)
      << copyright.output;
  EXPECT_NE(copyright.output.find("\nLicense: Expat\n Copyright (c) 2026"), std::string::npos) << copyright.output;
  const Command page =
      run("dpkg-deb --fsys-tarfile '" + deb.string() + "' | tar -xO ./usr/share/man/man6/korvante9.6.gz | gzip -dc", work);
  EXPECT_EQ(page.output.rfind(".TH KORVANTE9 6", 0), 0u) << page.output;
  EXPECT_NE(depends.output.find("libpng"), std::string::npos) << depends.output;

  // Whatever happens from here on, the package goes again.
  struct Removal {
    const kv9::tests::TempFolder& where;
    ~Removal() { run(std::string(kApt) + " purge korvante9", where); }
  } removal{work};
  // The dependencies are there on a machine that built the programs, so apt
  // has nothing to fetch.
  // Without package lists apt may refuse even then; dpkg installs it alone.
  const Command installed =
      run(std::string(kApt) + " install '" + deb.string() + "' || dpkg -i '" + deb.string() + "'", work);
  ASSERT_EQ(installed.status, 0) << installed.output;
  const Command version = run("/usr/bin/korvante9 --version", work);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "korvante9 " KV9_VERSION "\n");

  const Command removed = run(std::string(kApt) + " purge korvante9", work);
  EXPECT_EQ(removed.status, 0) << removed.output;
  EXPECT_FALSE(packageInstalled(work));
  for (const char* path : {"/usr/bin/korvante9", "/usr/share/korvante9", "/usr/share/applications/korvante9.desktop",
                           "/usr/share/man/man6/korvante9.6.gz", "/usr/share/man/man1/kv9tool.1.gz",
                           "/usr/share/icons/hicolor/48x48/apps/korvante9.png", "/usr/share/doc/korvante9"}) {
    EXPECT_FALSE(fs::exists(path)) << path << " is left behind";
  }
}

}  // namespace
