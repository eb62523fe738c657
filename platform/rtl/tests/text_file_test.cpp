/*
 * Tests text files end to end: host files are prepared and read through TextFile, or written
 * through it and compared byte for byte. The cases cover line ends, the Ctrl+Z end, the
 * 255-character cut, appending, the console, and both ways an error comes out, as an exception or
 * through ioResult().
 */
#include <sys/stat.h>

#include "platform/rtl/tests/rtl_fixture.h"
#include "platform/rtl/text_file.h"

namespace kv9::rtl::testing {
namespace {

class TextFileTest : public RtlTest {
 protected:
  // Reads until eof(), then `extra` more times. Those later lines are marked "past:", so a bare
  // "past:" in the expected list stands for an empty line read at the end.
  std::vector<std::string> readAll(const std::string& content, int extra = 2) {
    writeHostFile("artikel.dat", content);
    TextFile f;
    f.assign("ARTIKEL.DAT");
    f.reset();
    std::vector<std::string> lines;
    while (!f.eof()) lines.push_back(f.readLine().str());
    for (int i = 0; i < extra; ++i) lines.push_back("past:" + f.readLine().str());
    f.close();
    return lines;
  }
};

TEST_F(TextFileTest, LinesEndAtCrWithAnOptionalLfAndTheFileAtCtrlZ) {
  using V = std::vector<std::string>;
  EXPECT_EQ(readAll("eins\r\nzwei\rdrei\r\n\r\nvier"), (V{"eins", "zwei", "drei", "", "vier", "past:", "past:"}));
  EXPECT_EQ(readAll("a\nb\r\n"), (V{"a\nb", "past:", "past:"})) << "a bare LF is a character";
  // The literal is in two parts because a hex escape takes in every hex digit that follows, and
  // "c" is one.
  EXPECT_EQ(readAll("a\r\nb\x1a" "c\r\nd\r\n"), (V{"a", "b", "past:", "past:"}));
  EXPECT_EQ(readAll(""), (V{"past:", "past:"}));
  // The first CR is followed by another CR, so it ends a line alone; the second takes the LF with
  // it. That makes two empty lines.
  EXPECT_EQ(readAll("\r\r\n"), (V{"", "", "past:", "past:"}));
}

TEST_F(TextFileTest, LongLinesAreCutAt255AndTheRestSkipped) {
  // 655 characters fill five 128-byte buffers and 15 bytes of a sixth, so the skipping has to go
  // on across refills.
  const std::string longLine = std::string(255, 'a') + std::string(400, 'b');
  // Lines that straddle the 128-byte buffer, CR LF split across two reads.
  const std::string straddle = std::string(127, 'c');
  const auto lines = readAll(longLine + "\r\nnext\r\n" + straddle + "\r\nlast", 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(255, 'a'));
  EXPECT_EQ(lines[1], "next");
  EXPECT_EQ(lines[2], straddle);
  EXPECT_EQ(lines[3], "last");
}

TEST_F(TextFileTest, WritingUsesCrLfAndAppendGoesOnAtCtrlZ) {
  TextFile f;
  f.assign("charts.txt");
  f.rewrite();
  f.writeLine("    Hier sind die Charts von Anna");
  f.writeLine();
  // With 33 characters, two line ends and these 100 bytes the file has 137 bytes: the 128-byte
  // buffer is written out once on the way, and close() writes the last 9.
  for (int i = 0; i < 100; ++i) f.write("x");
  f.close();
  EXPECT_EQ(readHostFile("CHARTS.TXT"), "    Hier sind die Charts von Anna\r\n\r\n" + std::string(100, 'x'));

  // Writing resumes at the first Ctrl+Z, offset 5, and the second one must be gone too.
  writeHostFile("log.txt", "alt\r\n\x1a\x1a");
  f.assign("log.txt");
  f.append();
  f.writeLine("neu");
  f.close();
  EXPECT_EQ(readHostFile("log.txt"), "alt\r\nneu\r\n");
}

TEST_F(TextFileTest, AnEmptyNameIsTheConsole) {
  TextFile out;
  out.assign("");
  out.rewrite();
  out.writeLine("1     Erster");
  EXPECT_EQ(screen, "1     Erster\r\n") << "console output shows at once";
  out.close();
  EXPECT_EQ(echoed, "1     Erster\n");
}

TEST_F(TextFileTest, FailuresStopWithTheDosCodeOrAreReported) {
  writeHostFile("locked.txt", "x");
  chmod((folder / "locked.txt").c_str(), 0444);
  struct Case {
    const char* name;
    bool write;
    int code;
  };
  // The codes are those of DOS: 2 file not found, 3 path not found, 5 access denied.
  const Case cases[] = {
      {"missing.dat", false, 2}, {"nix\\artikel.dat", false, 3}, {"..\\artikel.dat", false, 3},
      {"locked.txt", true, 5},   {"bad|name.txt", true, 3},
  };
  for (const Case& c : cases) {
    TextFile f;
    f.assign(c.name);
    // The default setting comes first, where the error is thrown. The same object then fails again
    // under Report, where the code is only returned and stored.
    try {
      c.write ? f.rewrite() : f.reset();
      ADD_FAILURE() << c.name << " did not stop";
    } catch (const RunError& e) {
      EXPECT_EQ(e.code, c.code) << c.name;
      EXPECT_NE(e.location.find("text_file_test.cpp:"), std::string::npos) << e.location;
      EXPECT_NE(e.location.find(c.name), std::string::npos) << e.location;
    }
    f.checks(IoCheck::Report);
    EXPECT_EQ(c.write ? f.rewrite() : f.reset(), c.code) << c.name;
    EXPECT_EQ(f.ioResult(), c.code);
    EXPECT_EQ(f.ioResult(), 0) << "reading the result clears it";
  }
  TextFile closed;
  closed.checks(IoCheck::Report);
  closed.readLine();
  EXPECT_EQ(closed.ioResult(), kFileNotOpen);
}

}  // namespace
}  // namespace kv9::rtl::testing

namespace kv9::rtl::testing {
namespace {

TEST_F(TextFileTest, AFullDiskIsADiskWriteError) {
  // Linux lets this device be opened but fails every write to it for lack of space.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  std::filesystem::create_symlink("/dev/full", folder / "FULL.TXT");
  TextFile f;
  f.assign("full.txt");
  f.rewrite();
  // These 22 bytes fit in the buffer, so nothing reaches the device before close() flushes them.
  f.writeLine("Hier sind die Charts");
  try {
    f.close();
    FAIL() << "the write did not fail";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, kDiskWriteError);
  }
  EXPECT_FALSE(f.isOpen());
}

}  // namespace
}  // namespace kv9::rtl::testing
