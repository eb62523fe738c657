// The starter's main block on a headless machine, with a fake in place of
// the host's process start: the title image, the keys that choose, what the
// interpreter is asked to run, the state the child finds (no hook of the
// starter's, the memory given back) and the failures.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"
#include "starter/starter.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace kv9::starter {
namespace {

namespace fs = std::filesystem;
using dos::LaunchRequest;
using dos::LaunchResult;

// Remembers each start and what the child would find on the starter's machine.
struct FakeLauncher : dos::ProcessLauncher {
  // One start, with the vector and the block end copied at that moment, because the starter hooks
  // its vector again after the child.
  struct Start {
    LaunchRequest request;
    pc::FarPtr breakVector;
    uint32_t starterBlockEnd = 0;
  };
  std::vector<Start> starts;
  // Returned for each start until a test replaces it; LaunchResult{} stands for a program that
  // could not be started.
  LaunchResult result{true, 0, false};
  // Set by Starter::start for each new machine; run() dereferences it, so it must be in place
  // before the program runs.
  dos::Dos* dos = nullptr;

  LaunchResult run(const LaunchRequest& request) override {
    starts.push_back({request, pc::Machine::current().vector(0x1B), dos->programBlockEnd()});
    return result;
  }
  // One line per start, its arguments joined by single spaces: "/C" and "kv9run.exe" give "/C
  // kv9run.exe".
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const Start& s : starts) {
      std::string line;
      for (const std::string& a : s.request.arguments) line += (line.empty() ? "" : " ") + a;
      out.push_back(line);
    }
    return out;
  }
};

// The marker byte, then three little-endian words: segment B800h is stored as 00 B8. The length is
// passed apart from the data so that a test can make the two disagree.
std::string titleImage(uint16_t segment, uint16_t offset, uint16_t length, const std::string& data) {
  std::string file = {'\xFD', static_cast<char>(segment & 0xFF), static_cast<char>(segment >> 8),
                      static_cast<char>(offset & 0xFF), static_cast<char>(offset >> 8),
                      static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  return file + data;
}

constexpr const char* kShell = "TESTSH.EXE";

// Each start() builds a new machine in place of the last one, and row() and attributeAt() read
// that machine's memory after the run. The launcher is shared by all the starts of a test and
// keeps its records, so a test that starts more than once clears them in between.
class Starter : public ::testing::Test {
 protected:
  kv9::tests::TempFolder folder{"starter"};
  // Initialised from folder, which therefore has to be declared before it.
  const fs::path& dir = folder.path();
  std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
  std::unique_ptr<host::HeadlessRun> machine;
  pc::FarPtr biosBreakVector;
  dos::ProgramLayout layout;

  // Offset 00A0h is 160, one row of 80 two-byte cells, so the image begins in row 2. Its four
  // bytes are two characters, each followed by attribute 1Eh.
  void SetUp() override { writeTitle(titleImage(0xB800, 0x00A0, 4, "T\x1Ei\x1E")); }

  void writeTitle(const std::string& bytes) { kv9::tests::writeFile(dir / "kv9start.scr", bytes); }

  // With nullopt the starter finds no COMSPEC and falls back to \COMMAND.COM.
  dos::DosSettings settings(std::optional<std::string> comspec) {
    dos::DosSettings s;
    s.rootFolder = dir.string();
    s.programName = "STARTER.EXE";
    s.comspec = std::move(comspec);
    s.launcher = launcher;
    return s;
  }

  host::RunResult start(const std::string& script, std::optional<std::string> comspec = kShell,
                        dos::ProgramImage image = {}) {
    dos::DosSettings s = settings(std::move(comspec));
    s.image = image;
    machine = std::make_unique<host::HeadlessRun>(script, nullptr, pc::MachineProfile{},
                                                  host::PcOptions{.fonts = std::nullopt, .dos = std::move(s)});
    // The launcher's DOS, the break vector and the layout are taken before runProgram: once
    // StarterMain runs, the vector is the starter's hook and no longer the BIOS value.
    launcher->dos = machine->pc().dos();
    biosBreakVector = machine->machine().vector(0x1B);
    layout = machine->pc().dos()->layout();
    return machine->runProgram(StarterMain);
  }

  // Row 1-25 of the text screen, its characters.
  std::string row(int y) {
    // A cell is a character byte and an attribute byte, hence x * 2; row 2 starts at B80A0h. Here
    // x counts from 0, while attributeAt counts columns from 1.
    std::string text;
    for (int x = 0; x < 80; ++x) text += static_cast<char>(machine->machine().memory().read8(0xB8000 + (y - 1) * 160 + x * 2));
    return text;
  }
  uint8_t attributeAt(int x, int y) { return machine->machine().memory().read8(0xB8000 + (y - 1) * 160 + (x - 1) * 2 + 1); }
};

TEST_F(Starter, TheTitleImageGoesWhereItsHeaderSaysAndTheChoicesOverIt) {
  const host::RunResult r = start("wait-input\nkey 2\nwait-exit\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(row(2)[0], 'T');
  EXPECT_EQ(row(2)[1], 'i');
  EXPECT_EQ(attributeAt(1, 2), 0x1E);
  // Column 30 on the screen is index 29 in the string.
  EXPECT_EQ(row(15).substr(29, 17), "[1] Intro ansehen");
  EXPECT_EQ(row(17).substr(29, 22), "[2] Direkt zu KORVANTE");
  EXPECT_EQ(attributeAt(30, 15), 0x0E) << "yellow on black";
  // The last character of the second choice: 22 characters from column 30 end in column 51.
  EXPECT_EQ(attributeAt(51, 17), 0x0E);
}

TEST_F(Starter, OnlyTheCharactersOneAndTwoChoose) {
  struct Case {
    const char* keys;
    std::vector<std::string> commands;
  };
  // Each script ends with a key that does choose, since WaitForChoice returns for nothing else;
  // the keys before it must leave no trace in the commands.
  const std::vector<Case> cases = {
      {"key 2", {"/C kv9run.exe"}},
      {"key 1", {"/C kv9demo.exe", "/C kv9run.exe"}},
      {"key KP2", {"/C kv9run.exe"}},
      {"key KP1", {"/C kv9demo.exe", "/C kv9run.exe"}},
      // Enter, Esc, a function key, cursor keys; Alt+N and Alt+M give the
      // scan codes 31h and 32h after their zero, which are no "1" or "2".
      {"key Enter\nkey Esc\nkey F1\nkey Up\nkey Alt+N\nkey Alt+M\ntype 3a!\nkey 2", {"/C kv9run.exe"}},
      // Without Num Lock the keypad's 1 is End.
      {"key NumLock\nkey KP1\nkey KP2\nkey 1", {"/C kv9demo.exe", "/C kv9run.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    launcher->starts.clear();
    const host::RunResult r = start(std::string("wait-input\n") + c.keys + "\nwait-exit\n");
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(launcher->commands(), c.commands);
  }
}

TEST_F(Starter, EachProgramRunsThroughComspecOrTheBuiltInInterpreter) {
  start("wait-input\nkey 1\nwait-exit\n");
  ASSERT_EQ(launcher->starts.size(), 2u);
  EXPECT_EQ(launcher->starts[0].request.program, (dir / kShell).string());

  // Without COMSPEC: \COMMAND.COM, which runs the program from the folder.
  launcher->starts.clear();
  // The expected paths below have no ".exe": the built-in interpreter is to start the file kv9demo
  // for the name kv9demo.exe.
  for (const char* name : {"kv9demo", "kv9run"}) {
    kv9::tests::writeFile(dir / name, "");
    fs::permissions(dir / name, fs::perms::owner_all);
  }
  const host::RunResult r = start("wait-input\nkey 1\nwait-exit\n", std::nullopt);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  ASSERT_EQ(launcher->starts.size(), 2u);
  EXPECT_EQ(launcher->starts[0].request.program, (dir / "kv9demo").string());
  EXPECT_EQ(launcher->starts[1].request.program, (dir / "kv9run").string());
}

TEST_F(Starter, AChildRunsWithoutTheStartersHookAndWithItsMemory) {
  start("wait-input\nkey 1\nwait-exit\n");
  ASSERT_EQ(launcher->starts.size(), 2u);
  for (const FakeLauncher::Start& s : launcher->starts) {
    EXPECT_EQ(s.breakVector, biosBreakVector) << "the Ctrl+Break hook is off while a child runs";
    // Only an upper bound is checked, heapStart plus 10000h, which leaves room for the heap the
    // starter still uses, such as the blocks handed to DOS.
    EXPECT_LT(s.starterBlockEnd, layout.heapStart + 0x10000) << "the heap above what is used went back to DOS";
  }
  // Read after the run, so it shows that the second SwapVectors put the hook back.
  EXPECT_NE(machine->machine().vector(0x1B), biosBreakVector) << "the hook is back after the child";
}

TEST_F(Starter, AnInterpreterThatCannotStartEndsTheStarter) {
  launcher->result = LaunchResult{};  // the host program cannot be started
  host::RunResult r = start("wait-input\nkey 1\nwait-exit\n");
  EXPECT_EQ(r.exitCode, 1);
  // StopWith halts inside the first RunChildProgram, so StarterMain never gets to the second.
  EXPECT_EQ(launcher->starts.size(), 1u) << "the reader is not tried after a failed intro";
  // ShowChoices ends with a writeLn in row 17, which leaves the cursor at the start of row 18,
  // where StopWith then writes.
  EXPECT_EQ(row(18).substr(0, 28), "Unzul\x84ssiger Funktionsaufruf");

  // A program so large (its code reaching nearly to A000h) that too little
  // memory is left for the interpreter.
  launcher->result = LaunchResult{true, 0, false};
  launcher->starts.clear();
  // Counted in paragraphs of 16 bytes, with the PSP's segment taken from the previous start's
  // layout. The code size is chosen so that PSP, code and the two fixed amounts end at 9C00h, 400h
  // paragraphs (16 KiB) below A000h.
  const uint16_t top = static_cast<uint16_t>(layout.psp + 0x10 + 0x1000 + 0x0400);
  const dos::ProgramImage big{.codeParagraphs = static_cast<uint16_t>(0xA000 - top - 0x0400)};
  r = start("wait-input\nkey 2\nwait-exit\n", kShell, big);
  EXPECT_EQ(r.exitCode, 1) << r.error;
  // DOS refuses for lack of memory before the launcher is asked, so no start is recorded.
  EXPECT_TRUE(launcher->starts.empty());
  EXPECT_EQ(row(18).substr(0, 34), "Speicherkapazit\x84t reicht nicht aus");
}

TEST_F(Starter, ATitleFileThatCannotBeShownEndsTheStarterBeforeTheMenu) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::string message;
  };
  const std::string unreadable = "Das Titelbild kv9start.scr fehlt oder ist nicht lesbar.";
  const std::string outside = "Das Titelbild kv9start.scr passt nicht in den Textbildschirm.";
  // The text screen covers B8000h up to, but not including, C0000h. A000:0000 lies below it;
  // B800:7FFE is BFFFEh, and four bytes from there reach C0002h; FFFFh bytes from B8000h reach
  // C7FFFh; FFFF:FFF0 is 10FFE0h, which stays above the end because the sum is kept in 32 bits.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, unreadable},
      {"shorter than its header", std::string("\xFD\x00\xB8", 3), unreadable},
      {"shorter than its length", titleImage(0xB800, 0, 100, "ab"), unreadable},
      {"graphics memory", titleImage(0xA000, 0, 4, "abcd"), outside},
      {"past the screen's end", titleImage(0xB800, 0x7FFE, 4, "abcd"), outside},
      {"a huge length", titleImage(0xB800, 0, 0xFFFF, "abcd"), outside},
      {"beyond 1 MiB", titleImage(0xFFFF, 0xFFF0, 4, "abcd"), outside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp or the previous case left a title file here, which would hide the "missing" case.
    fs::remove(dir / "kv9start.scr");
    if (c.file) writeTitle(*c.file);
    launcher->starts.clear();
    // The script presses no key, so the starter has to end by itself.
    const host::RunResult r = start("wait-exit\n");
    EXPECT_EQ(r.exitCode, 1) << r.error;
    // StarterMain puts the cursor at 1,1 before loading the title, so the message lands in row 1.
    EXPECT_EQ(row(1).substr(0, c.message.size()), c.message);
    EXPECT_EQ(row(15).find("[1]"), std::string::npos) << "no menu";
    EXPECT_EQ(row(1).find("ab"), std::string::npos) << "nothing of the image";
    EXPECT_TRUE(launcher->starts.empty());
  }
}

}  // namespace
}  // namespace kv9::starter
