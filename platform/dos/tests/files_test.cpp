/*
 * Tests the file functions of INT 21h: open, create, read, write, seek, delete, attributes, rename
 * and change folder. Small helpers load the registers and hand back the result, and the tests then
 * compare what DOS reports with the files found on the host. The first fixture uses a drive made
 * of one folder; the second puts a writable user folder over it and checks which layer is read and
 * which is changed. Handles stay open unless a test closes them, and they count towards the limit
 * of 20.
 */
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/tests/dos_fixture.h"
#include "tests/support/files.h"

namespace kv9::dos::testing {
namespace {

class DosFiles : public DosTest {
 protected:
  // Boots at once, so a test or derived fixture that changes `settings` afterwards has to boot
  // again for the change to count.
  DosFiles() { boot(); }

  uint16_t readInto(uint16_t handle, uint16_t count, std::string& out) {
    // Slot 8 starts 2048 bytes into the scratch memory, clear of the names in the low slots. The
    // empty string is written only to get the address.
    const pc::FarPtr buf = text("", 8);
    pc::Registers r;
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = count;
    r.ds = buf.segment;
    r.dx = buf.offset;
    r = call(r);
    // 0xFFFF marks a refused read and leaves `out` alone; 0 is a valid result and means the end of
    // the file.
    if (r.carry()) return 0xFFFF;
    // Sized by the bytes DOS delivered, not by `count`, so a short read gives a short string.
    out.assign(r.ax, '\0');
    machine.memory().copyOut(buf.linear(), std::span(reinterpret_cast<uint8_t*>(out.data()), out.size()));
    return r.ax;
  }
  pc::Registers write(uint16_t handle, const std::string& data) {
    const pc::FarPtr buf = text(data, 8);
    pc::Registers r;
    r.ax = 0x4000;
    r.bx = handle;
    // The zero that text appends is not counted. Empty data gives CX = 0, which DOS takes as a
    // request to cut the file at the current position.
    r.cx = static_cast<uint16_t>(data.size());
    r.ds = buf.segment;
    r.dx = buf.offset;
    return call(r);
  }
  pc::Registers seek(uint16_t handle, uint8_t whence, int32_t offset) {
    pc::Registers r;
    r.ax = static_cast<uint16_t>(0x4200 | whence);
    r.bx = handle;
    // CX:DX carries the signed offset in two halves: -5 becomes 0xFFFF and 0xFFFB. `whence` is 0
    // for the start, 1 for the current position and 2 for the end.
    r.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
    r.dx = static_cast<uint16_t>(offset & 0xFFFF);
    return call(r);
  }
  // For the functions that take a name in DS:DX. AX is passed whole because the subfunction in AL
  // matters: 0x4300 reads attributes and 0x4301 sets them from CX.
  pc::Registers byName(uint16_t ax, const std::string& name, uint16_t cx = 0) {
    const pc::FarPtr p = text(name);
    pc::Registers r;
    r.ax = ax;
    r.cx = cx;
    r.ds = p.segment;
    r.dx = p.offset;
    return call(r);
  }
  void makeReadOnly(const std::string& name) { chmod((folder / name).c_str(), 0444); }
};

TEST_F(DosFiles, OpenFindsFilesWithoutRegardToCaseAndReadsThem) {
  writeHostFile("Artikel.Dat", "hello world");
  writeHostFile("Sub/Deep/KV9Menu.pcx", "pcx");
  const uint16_t h = open("c:\\ARTIKEL.dat", 0);
  ASSERT_NE(h, 0xFFFF);
  EXPECT_GE(h, 5) << "handles 0-4 are the standard devices";
  std::string got;
  EXPECT_EQ(readInto(h, 5, got), 5);
  EXPECT_EQ(got, "hello");
  const pc::Registers end = seek(h, 2, 0);
  EXPECT_EQ(end.ax, 11);
  EXPECT_EQ(readInto(h, 5, got), 0) << "at the end a read gives nothing";
  // Five back from the end at 11 is 6, the first letter of "world"; the following read asks for
  // 100 bytes and gets the 5 that are left.
  EXPECT_EQ(seek(h, 1, -5).ax, 6);
  EXPECT_EQ(readInto(h, 100, got), 5);
  EXPECT_EQ(got, "world");
  EXPECT_EQ(seek(h, 1, -100).ax, code(DosError::SeekError));
  // AX alone could also be a position, so the carry flag has to confirm the error.
  EXPECT_TRUE(seek(h, 1, -100).carry());

  EXPECT_NE(open("sub/deep/kv9menu.PCX", 0), 0xFFFF);
  // Dots within the path are resolved as long as it stays below the root.
  EXPECT_NE(open("SUB\\..\\sub\\.\\DEEP\\KV9MENU.PCX", 0), 0xFFFF);
}

TEST_F(DosFiles, FailuresGiveTheirDosCodes) {
  writeHostFile("Sub/File.txt", "x");
  writeHostFile("locked.dat", "x");
  makeReadOnly("locked.dat");
  struct Case {
    const char* name;
    uint8_t mode;
    DosError expected;
  };
  // A missing last part gives FileNotFound; a missing folder, a file used as a folder, a climb
  // above the root or another drive gives PathNotFound. Folders and write access to a read-only
  // file are denied, and mode 3 is no valid access mode.
  const Case cases[] = {
      {"missing.dat", 0, DosError::FileNotFound},
      {"nofolder\\file.txt", 0, DosError::PathNotFound},
      {"file.txt\\x", 0, DosError::PathNotFound},
      {"sub\\file.txt\\x", 0, DosError::PathNotFound},
      {"..\\etc\\passwd", 0, DosError::PathNotFound},
      {"sub\\..\\..\\x", 0, DosError::PathNotFound},
      {"\\..\\x", 0, DosError::PathNotFound},
      {"a:\\sub\\file.txt", 0, DosError::PathNotFound},
      {"bad?name", 0, DosError::FileNotFound},
      {"locked.dat", 1, DosError::AccessDenied},
      {"locked.dat", 2, DosError::AccessDenied},
      {"sub", 0, DosError::AccessDenied},
      {"sub\\file.txt", 3, DosError::InvalidAccessCode},
  };
  for (const Case& c : cases) {
    // open sets this to 0 on success, so a case that wrongly succeeds fails the comparison too.
    uint16_t error = 0;
    open(c.name, c.mode, &error);
    EXPECT_EQ(error, code(c.expected)) << c.name << " mode " << int(c.mode);
  }
  uint16_t error = 0;
  EXPECT_NE(open("locked.dat", 0, &error), 0xFFFF) << "a read-only file still opens for reading";

  create("locked.dat", &error);
  EXPECT_EQ(error, code(DosError::AccessDenied));
  create("nofolder\\new.txt", &error);
  EXPECT_EQ(error, code(DosError::PathNotFound));
  // A forbidden character in the name gives PathNotFound on create, but FileNotFound on open, as
  // in the table above.
  create("bad|name.txt", &error);
  EXPECT_EQ(error, code(DosError::PathNotFound));
  create("..\\outside.txt", &error);
  EXPECT_EQ(error, code(DosError::PathNotFound));
  // Looks for the upper-case spelling because create gives new files upper-case names.
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "OUTSIDE.TXT"));

  EXPECT_EQ(byName(0x4100, "locked.dat").ax, code(DosError::AccessDenied));
  EXPECT_EQ(byName(0x4100, "missing.dat").ax, code(DosError::FileNotFound));
  EXPECT_TRUE(std::filesystem::exists(folder / "locked.dat"));
}

TEST_F(DosFiles, CreateGivesAnUpperCaseNameAndReplacesAnExistingFile) {
  const uint16_t h = create("meinecharts.txt");
  ASSERT_NE(h, 0xFFFF);
  // The name is cut to eight characters, so meinecharts.txt becomes MEINECHA.TXT on the host.
  EXPECT_EQ(write(h, "1     Eins\r\n").ax, 12);
  pc::Registers r;
  r.ax = 0x3E00;
  r.bx = h;
  EXPECT_FALSE(call(r).carry());
  // call works on a copy of the registers, so `r` still holds the function and the handle for the
  // second close.
  EXPECT_TRUE(call(r).carry()) << "a closed handle is refused";
  EXPECT_EQ(readHostFile("MEINECHA.TXT"), "1     Eins\r\n");

  writeHostFile("Result.txt", "old contents");
  const uint16_t again = create("RESULT.TXT");
  EXPECT_EQ(write(again, "new").ax, 3);
  // The handle is still open, so a write has to reach the host file without waiting for a close.
  EXPECT_EQ(readHostFile("Result.txt"), "new") << "the existing host file keeps its name";
  EXPECT_FALSE(std::filesystem::exists(folder / "RESULT.TXT"));

  EXPECT_EQ(byName(0x4300, "result.txt").cx, 0x20);
  EXPECT_FALSE(byName(0x4301, "result.txt", 0x01).carry());
  // Only the read-only bit 0x01 was set, yet 0x21 comes back: the archive bit 0x20 is reported as
  // well.
  EXPECT_EQ(byName(0x4300, "result.txt").cx, 0x21);
  uint16_t error = 0;
  open("result.txt", 1, &error);
  EXPECT_EQ(error, code(DosError::AccessDenied));
  EXPECT_EQ(byName(0x4300, "").ax, code(DosError::FileNotFound));
}

TEST_F(DosFiles, RenameMovesAFileAndRefusesAnExistingNewName) {
  // Gives 0 for success and the DOS error otherwise. The two names need different slots, or the
  // second would overwrite the first.
  auto rename = [&](const std::string& from, const std::string& to) {
    const pc::FarPtr a = text(from, 0);
    const pc::FarPtr b = text(to, 1);
    pc::Registers r;
    r.ax = 0x5600;
    r.ds = a.segment;
    r.dx = a.offset;
    r.es = b.segment;
    r.di = b.offset;
    r = call(r);
    return r.carry() ? r.ax : uint16_t{0};
  };
  writeHostFile("Charts.tmp", "new");
  writeHostFile("old.txt", "old");
  writeHostFile("Sub/keep.txt", "x");
  EXPECT_EQ(rename("charts.tmp", "result.txt"), 0);
  EXPECT_EQ(readHostFile("RESULT.TXT"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder / "Charts.tmp"));

  EXPECT_EQ(rename("result.txt", "old.txt"), code(DosError::AccessDenied)) << "the new name exists";
  EXPECT_EQ(readHostFile("old.txt"), "old");
  EXPECT_EQ(rename("missing.txt", "x.txt"), code(DosError::FileNotFound));
  EXPECT_EQ(rename("result.txt", "bad?name.txt"), code(DosError::PathNotFound));
  EXPECT_EQ(rename("result.txt", "nofolder\\x.txt"), code(DosError::PathNotFound));
  // Function 56h is refused for folders here, even when the new name is free.
  EXPECT_EQ(rename("sub", "other"), code(DosError::AccessDenied));
  EXPECT_EQ(rename("result.txt", "..\\outside.txt"), code(DosError::PathNotFound));
  EXPECT_EQ(readHostFile("RESULT.TXT"), "new") << "a refused rename leaves the file";

  EXPECT_EQ(rename("result.txt", "sub\\moved.txt"), 0) << "another folder of the drive";
  EXPECT_EQ(readHostFile("Sub/MOVED.TXT"), "new");
}

TEST_F(DosFiles, WritesOfZeroBytesCutTheFileAndHandlesRunOut) {
  writeHostFile("data.bin", "0123456789");
  const uint16_t h = open("data.bin", 2);
  // The zero-byte write cuts at the current position, so seeking to 4 first keeps "0123".
  seek(h, 0, 4);
  EXPECT_EQ(write(h, "").ax, 0);
  EXPECT_EQ(readHostFile("data.bin"), "0123");

  std::vector<uint16_t> handles;
  uint16_t error = 0;
  // The bound of 30 lies above the 20 handles, so the loop is meant to end through the error; `h`
  // is still open and takes one of them.
  for (int i = 0; i < 30 && error == 0; ++i) {
    const uint16_t next = open("data.bin", 0, &error);
    if (error == 0) handles.push_back(next);
  }
  EXPECT_EQ(error, code(DosError::TooManyOpenFiles));
  EXPECT_EQ(handles.size(), 20u - 5u - 1u) << "20 handles, 5 taken by devices, one open above";
  std::string got;
  // 19 is the last handle of the table and 20 the first number beyond it. The read gets 4 bytes
  // because the file was cut to that length.
  EXPECT_EQ(readInto(19, 4, got), 4);
  EXPECT_EQ(readInto(20, 4, got), 0xFFFF);
}

TEST_F(DosFiles, ConsoleHandlesWriteToTheScreenAndTheHost) {
  // The screen gets the ten bytes as they are. The host gets UTF-8: 0x84, an a with diaeresis in
  // the DOS character set, becomes C3 A4, and the carriage return is dropped.
  EXPECT_EQ(write(1, "Fehler \x84\r\n").ax, 10);
  EXPECT_EQ(screen, "Fehler \x84\r\n");
  EXPECT_EQ(echoed, "Fehler \xC3\xA4\n");
  pc::Registers r;
  r.ax = 0x4400;
  r.bx = 1;
  // Bit 7 of the device information is set for a device and clear for a file.
  EXPECT_EQ(call(r).dx & 0x80, 0x80) << "the console is a device";
  r.bx = static_cast<uint16_t>(create("f.txt"));
  EXPECT_EQ(call(r).dx & 0x80, 0);
  r.bx = 17;
  EXPECT_EQ(call(r).ax, code(DosError::InvalidHandle));

  // Device names are devices in every folder, whatever the extension.
  screen.clear();
  const uint16_t con = create("con.txt");
  EXPECT_EQ(write(con, "ok").ax, 2);
  EXPECT_EQ(screen, "ok");
  const uint16_t nul = open("nul.dat", 1);
  // NUL reports all four bytes as written although nothing is kept.
  EXPECT_EQ(write(nul, "gone").ax, 4);
  EXPECT_FALSE(std::filesystem::exists(folder / "CON.TXT"));
  EXPECT_FALSE(std::filesystem::exists(folder / "NUL.DAT"));
}

// The drive of an installed magazine: the fixture's folder is the installed
// layer, `user` the writable one over it.
class LayeredDrive : public DosFiles {
 protected:
  // The base constructor has already booted DOS without a write folder, at a time when `user` did
  // not exist yet. Booting again replaces that DOS with one that has both layers.
  LayeredDrive() {
    settings.writeFolder = user.string();
    boot();
  }
  std::string userFile(const std::string& name) { return kv9::tests::readFile(user / name); }
  // Reads at most 200 bytes and closes the handle again, so repeated calls do not use up the
  // table. Any failure to open gives "<not found>".
  std::string readAll(const std::string& name) {
    const uint16_t h = open(name, 0);
    if (h == 0xFFFF) return "<not found>";
    std::string got;
    readInto(h, 200, got);
    pc::Registers r;
    r.ax = 0x3E00;
    r.bx = h;
    call(r);
    return got;
  }

  kv9::tests::TempFolder user{"dos-user"};
};

TEST_F(LayeredDrive, ReadsFindTheUsersFileFirstAndWritesGoToTheUsersFolder) {
  writeHostFile("Artikel.dat", "installed");
  writeHostFile("Charts/CHDTA.DAT", "list");
  // The layers spell the name differently on purpose: Artikel.dat and artikel.DAT are one DOS
  // name.
  kv9::tests::writeFile(user / "artikel.DAT", "changed");
  EXPECT_EQ(readAll("ARTIKEL.DAT"), "changed") << "the user's file hides the installed one";
  EXPECT_EQ(readAll("CHARTS\\CHDTA.DAT"), "list") << "the installed file shows where the user has none";

  // A new file in a folder the user's layer does not have yet: made there,
  // under the installed folder's name.
  const uint16_t h = create("charts\\ergebnis.txt");
  ASSERT_NE(h, 0xFFFF);
  EXPECT_EQ(write(h, "vote").ax, 4);
  EXPECT_EQ(userFile("Charts/ERGEBNIS.TXT"), "vote");
  EXPECT_FALSE(std::filesystem::exists(folder / "Charts/ERGEBNIS.TXT"));

  // Opening an installed file for writing writes a copy of it in the user's folder.
  const uint16_t rw = open("CHARTS\\CHDTA.DAT", 2);
  ASSERT_NE(rw, 0xFFFF);
  // An end position of 4 shows that the copy already holds the installed "list" before anything is
  // written.
  EXPECT_EQ(seek(rw, 2, 0).ax, 4);
  EXPECT_EQ(write(rw, "+more").ax, 5);
  EXPECT_EQ(userFile("Charts/CHDTA.DAT"), "list+more");
  EXPECT_EQ(readHostFile("Charts/CHDTA.DAT"), "list") << "the installed file is never changed";
  EXPECT_EQ(readAll("charts\\chdta.dat"), "list+more");

  // Changing folders and the path that is shown work on the union.
  std::filesystem::create_directories(user / "Extra");
  EXPECT_FALSE(byName(0x3B00, "EXTRA").carry()) << "a folder of the user's layer alone";
  // The current folder is now EXTRA, so the leading backslash is needed to reach CHARTS from the
  // root.
  EXPECT_FALSE(byName(0x3B00, "\\CHARTS").carry());
}

TEST_F(LayeredDrive, InstalledFilesCannotBeDeletedRenamedOrChanged) {
  writeHostFile("ARTIKEL.DAT", "installed");
  writeHostFile("KV9MENU.PCX", "menu");
  kv9::tests::writeFile(user / "MINE.TXT", "mine");
  kv9::tests::writeFile(user / "KV9MENU.PCX", "my menu");
  // byName also writes its name to slot 0. That does no harm while it is ARTIKEL.DAT again; once
  // another name goes there, `artikel` points to that name instead.
  const pc::FarPtr artikel = text("ARTIKEL.DAT", 0);
  const pc::FarPtr mine = text("MINE.TXT", 1);
  const pc::FarPtr other = text("OTHER.TXT", 2);
  auto rename = [this](pc::FarPtr from, pc::FarPtr to) {
    pc::Registers r;
    r.ax = 0x5600;
    r.ds = from.segment;
    r.dx = from.offset;
    r.es = to.segment;
    r.di = to.offset;
    return call(r);
  };
  struct Case {
    const char* what;
    pc::Registers result;
  };
  // The four calls run in this order while the array is filled, before the first check. The
  // attempts therefore all act on the same drive, and a wrongly accepted delete would affect the
  // later ones.
  const Case refused[] = {
      {"delete", byName(0x4100, "ARTIKEL.DAT")},
      {"set attributes", byName(0x4301, "ARTIKEL.DAT", 0x01)},
      {"rename away", rename(artikel, other)},
      {"rename onto an installed name", rename(mine, artikel)},
  };
  for (const Case& c : refused) {
    EXPECT_TRUE(c.result.carry()) << c.what;
    EXPECT_EQ(c.result.ax, code(DosError::AccessDenied)) << c.what;
  }
  EXPECT_EQ(readHostFile("ARTIKEL.DAT"), "installed");
  EXPECT_TRUE(std::filesystem::exists(user / "MINE.TXT"));

  // The user's own files are the user's: renamed and deleted in the user's
  // folder; deleting the user's copy shows the installed file again.
  EXPECT_FALSE(rename(mine, other).carry());
  EXPECT_EQ(userFile("OTHER.TXT"), "mine");
  EXPECT_FALSE(byName(0x4100, "KV9MENU.PCX").carry());
  EXPECT_EQ(readAll("KV9MENU.PCX"), "menu");
  EXPECT_EQ(readHostFile("KV9MENU.PCX"), "menu");
}

TEST_F(LayeredDrive, PathsStayOnTheDriveInBothLayersAndTheUsersFolderIsMadeOnDemand) {
  // This folder does not exist yet, which lets the test see when DOS makes it. The new boot is
  // needed for the changed setting.
  const std::filesystem::path writes = user / "korvante9";
  settings.writeFolder = writes.string();
  boot();
  writeHostFile("SUB/A.TXT", "a");
  uint16_t error = 0;
  EXPECT_EQ(create("..\\ESCAPE.TXT", &error), 0xFFFF);
  EXPECT_EQ(error, code(DosError::PathNotFound));
  EXPECT_EQ(create("SUB\\..\\..\\ESCAPE.TXT", &error), 0xFFFF);
  // Leaving the root and coming back in through the write folder's own name is refused too.
  EXPECT_EQ(open("..\\korvante9\\X", 0, &error), 0xFFFF);
  EXPECT_EQ(error, code(DosError::PathNotFound));
  EXPECT_FALSE(std::filesystem::exists(writes)) << "nothing written yet, nothing made";
  EXPECT_FALSE(std::filesystem::exists(user / "ESCAPE.TXT"));
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "ESCAPE.TXT"));

  // The first successful create makes both the write folder and, inside it, the SUB known from the
  // installed layer.
  ASSERT_NE(create("SUB\\NEW.TXT"), 0xFFFF);
  EXPECT_TRUE(std::filesystem::exists(writes / "SUB/NEW.TXT"));
}

}  // namespace
}  // namespace kv9::dos::testing
