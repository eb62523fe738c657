/*
 * Tests starting programs through INT 21h function 4Bh, first against the recording launcher,
 * which only notes what would be started, and later with real child processes. The usual order is
 * to boot DOS, shrink the program's own memory block to make room, issue exec and then fetch the
 * exit code with function 4Dh. The last group leaves out the machine and drives the host launcher
 * directly with /bin/sh.
 */
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/tests/dos_fixture.h"
#include "tests/support/files.h"

namespace kv9::dos::testing {
namespace {

class DosExec : public DosTest {
 protected:
  // The recording launcher never runs the script, so what matters here is the file's name and its
  // execute bits.
  void makeProgram(const std::string& name, bool executable = true) {
    writeHostFile(name, "#!/bin/sh\n");
    chmod((folder / name).c_str(), executable ? 0755 : 0644);
  }
  // After boot the program owns all memory up to 0xA0000, and exec then fails with error 8.
  // Shrinking the block to 0x1800 paragraphs (96 KB) frees the rest. The ASSERT leaves only this
  // helper on failure; the test itself goes on.
  void giveMemoryBack() {
    pc::Registers r;
    r.ax = 0x4A00;
    r.es = dos->layout().psp;
    r.bx = 0x1800;
    ASSERT_FALSE(call(r).carry());
  }
  // INT 21h 4B00h with the interpreter's name and the tail "/C program".
  pc::Registers exec(const std::string& interpreter, const std::string& command) {
    const std::string tail = "/C " + command;
    const pc::FarPtr name = text(interpreter, 0);
    // The leading byte counts the tail without its carriage return: "/C kv9demo.exe" gives 14.
    // Name, tail and parameter block use slots 0, 1 and 2 so that none overwrites another.
    const pc::FarPtr tailAt = text(std::string(1, static_cast<char>(tail.size())) + tail + "\r", 1);
    const pc::FarPtr block = text("", 2);
    // The text call above cleared just one byte, so the whole 14-byte block is zeroed before the
    // tail's address goes in at offset 2. The zero environment word means the parent's environment
    // is passed on.
    machine.memory().fill(block.linear(), 14, 0);
    machine.memory().writeFarPtr(block.linear() + 2, tailAt);
    pc::Registers r;
    r.ax = 0x4B00;
    r.ds = name.segment;
    r.dx = name.offset;
    r.es = block.segment;
    r.bx = block.offset;
    return call(r);
  }
  // Returns all of AX, so comparing it with 7 also checks that AH, the way the child ended, is 0
  // for a normal end.
  uint16_t childExitCode() {
    pc::Registers r;
    r.ax = 0x4D00;
    return call(r).ax;
  }
};

TEST_F(DosExec, TheBuiltInInterpreterRunsAProgramFoundWithoutRegardToCase) {
  boot();
  makeProgram("KV9Demo");
  makeProgram("kv9run.exe.bak");
  giveMemoryBack();
  launcher->result = LaunchResult{true, 7, false};
  for (const char* interpreter : {"\\COMMAND.COM", "c:\\dos\\command.com", "COMMAND.COM"}) {
    // Emptied for each spelling, so that a count of 1 belongs to this exec alone.
    launcher->requests.clear();
    const pc::Registers r = exec(interpreter, "kv9demo.exe");
    EXPECT_FALSE(r.carry()) << interpreter;
    ASSERT_EQ(launcher->requests.size(), 1u) << interpreter;
    // The command said kv9demo.exe, but the host file is KV9Demo: the extension is dropped and
    // case is ignored.
    EXPECT_EQ(launcher->requests[0].program, (folder / "KV9Demo").string());
    EXPECT_EQ(launcher->requests[0].workingFolder, folder.string());
    EXPECT_TRUE(launcher->requests[0].arguments.empty());
    EXPECT_EQ(childExitCode(), 7);
    EXPECT_EQ(childExitCode(), 0) << "the exit code is handed out once";
  }
  EXPECT_TRUE(screen.empty()) << screen;
}

TEST_F(DosExec, OnALayeredDriveProgramsOfBothLayersAreFoundAndTheChildStaysInThisFolder) {
  kv9::tests::TempFolder user("dos-exec-user");
  // Must be set before boot, which hands the settings to installDos.
  settings.writeFolder = user.string();
  boot();
  makeProgram("KV9DEMO");
  tests::writeFile(user / "Tools/MYTOOL", "#!/bin/sh\n");
  chmod((user / "Tools/MYTOOL").c_str(), 0755);
  giveMemoryBack();
  const struct {
    const char* command;
    std::filesystem::path program;
  } cases[] = {{"kv9demo.exe", folder / "KV9DEMO"}, {"tools\\mytool.exe", user / "Tools/MYTOOL"}};
  for (const auto& c : cases) {
    launcher->requests.clear();
    EXPECT_FALSE(exec("COMMAND.COM", c.command).carry()) << c.command;
    ASSERT_EQ(launcher->requests.size(), 1u) << c.command << ": " << screen;
    EXPECT_EQ(launcher->requests[0].program, c.program.string());
    EXPECT_EQ(launcher->requests[0].workingFolder, "") << "the child finds the drive through the environment";
  }
}

TEST_F(DosExec, AMissingOrNonExecutableProgramIsReportedAndTheRunStillHappened) {
  boot();
  makeProgram("kv9run", /*executable=*/false);
  giveMemoryBack();
  // Three ways to fail: a file that does not exist, one without execute permission, and a path
  // that climbs above the drive's root.
  for (const char* command : {"kv9demo.exe", "kv9run.exe", "..\\kv9demo.exe"}) {
    screen.clear();
    const pc::Registers r = exec("\\COMMAND.COM", command);
    // Exec succeeds because the interpreter itself ran; its failure to find the command shows up
    // only as a message on the screen.
    EXPECT_FALSE(r.carry()) << command;
    EXPECT_NE(screen.find("Programm nicht gefunden: " + dosUpper(command)), std::string::npos) << screen;
  }
  EXPECT_TRUE(launcher->requests.empty());
  EXPECT_NE(echoed.find("Programm nicht gefunden: KV9DEMO.EXE\n"), std::string::npos);
}

TEST_F(DosExec, AComspecProgramReceivesTheTailAsArguments) {
  boot();
  giveMemoryBack();
  // An interpreter other than COMMAND.COM is launched as a host program itself, with the tail
  // split at the blank into two arguments.
  const pc::Registers r = exec("/opt/test/interp", "kv9demo.exe");
  EXPECT_FALSE(r.carry());
  ASSERT_EQ(launcher->requests.size(), 1u);
  EXPECT_EQ(launcher->requests[0].program, "/opt/test/interp");
  EXPECT_EQ(launcher->requests[0].arguments, (std::vector<std::string>{"/C", "kv9demo.exe"}));

  // A relative name is resolved against the drive's folder. The list is not cleared in between, so
  // this request is number 1.
  exec("tools/interp", "x");
  EXPECT_EQ(launcher->requests[1].program, (folder / "tools/interp").string());

  launcher->result = LaunchResult{};  // cannot be started
  const pc::Registers failed = exec("/nowhere/interp", "kv9demo.exe");
  EXPECT_TRUE(failed.carry());
  EXPECT_EQ(failed.ax, code(DosError::FileNotFound));
}

TEST_F(DosExec, WithoutMemoryGivenBackExecFailsWithError8) {
  boot();
  makeProgram("kv9demo");
  // Without giveMemoryBack no block is free for the child, so exec gives up before the launcher is
  // asked.
  const pc::Registers r = exec("\\COMMAND.COM", "kv9demo.exe");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, code(DosError::NotEnoughMemory));
  EXPECT_TRUE(launcher->requests.empty());
}

TEST_F(DosExec, ARealChildRunsInTheFolderAndInheritsTheDeviceBlock) {
  // The fixture's own devices are private to this process. A child can only attach to a shared
  // block through its descriptor, hence a second machine with its own DOS.
  pc::SharedDevices shared = pc::SharedDevices::createShared(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::Machine parent{shared.block()};
  parent.installService(0x10, [](pc::Registers&) {});
  settings.launcher = nullptr;  // the real one
  settings.deviceFd = shared.fd();
  std::filesystem::copy_file(KV9_TEST_CHILD, folder / "Kv9Demo");
  chmod((folder / "Kv9Demo").c_str(), 0755);
  auto realDos = installDos(parent, settings);

  pc::Registers shrink;
  shrink.ax = 0x4A00;
  shrink.es = realDos->layout().psp;
  shrink.bx = 0x1800;
  parent.interrupt(0x21, shrink);

  // The count is written by hand: 0x0E is 14, the length of "/C KV9DEMO.EXE" without the carriage
  // return.
  const std::string tail = std::string("\x0E/C KV9DEMO.EXE\r");
  // Eleven letters plus the literal's closing zero make 12 bytes.
  parent.memory().copyIn(0x70000, std::span(reinterpret_cast<const uint8_t*>("COMMAND.COM"), 12));
  parent.memory().copyIn(0x70100, std::span(reinterpret_cast<const uint8_t*>(tail.data()), tail.size()));
  parent.memory().fill(0x70200, 14, 0);
  // Segment 0x7010 with offset 0 is linear 0x70100, where the tail was copied; likewise 0x7020
  // below addresses the block at 0x70200.
  parent.memory().writeFarPtr(0x70202, pc::FarPtr{0x7010, 0});
  const pc::Nanos before = shared.block().clock.now;
  pc::Registers r;
  r.ax = 0x4B00;
  r.ds = 0x7000;
  r.dx = 0;
  r.es = 0x7020;
  r.bx = 0;
  parent.interrupt(0x21, r);
  ASSERT_FALSE(r.carry());
  ASSERT_TRUE(std::filesystem::exists(folder / "ARGS.TXT")) << "the child runs in the folder";
  EXPECT_EQ(readHostFile("ARGS.TXT"), "") << "and gets no arguments";
  EXPECT_GE(shared.block().clock.now, before + 1000) << "the child moved the shared clock on";
  pc::Registers code;
  code.ax = 0x4D00;
  parent.interrupt(0x21, code);
  EXPECT_EQ(code.ax, 40) << "41: no KV9_DEVICE_FD, 42: it named no block";

  // The same helper as a COMSPEC interpreter gets "/C" and the program name.
  const std::string comspec = (folder / "Kv9Demo").string() + '\0';
  // The size includes the zero appended to the string, so the name in memory is terminated.
  parent.memory().copyIn(0x70000, std::span(reinterpret_cast<const uint8_t*>(comspec.data()), comspec.size()));
  // Only the name in memory has changed; DS:DX and ES:BX still point to it and to the same
  // parameter block, so AX is all that needs setting again.
  r.ax = 0x4B00;
  parent.interrupt(0x21, r);
  ASSERT_FALSE(r.carry());
  EXPECT_EQ(readHostFile("ARGS.TXT"), "/C\nKV9DEMO.EXE\n");
}

}  // namespace
}  // namespace kv9::dos::testing

namespace kv9::dos::testing {
namespace {

TEST(HostLauncher, AChildKilledBySignalIsReportedAsAShellDoes) {
  struct Case {
    const char* command;
    int exitCode;
    bool killed;
  };
  // A signal gives 128 plus its number, so TERM is 143 and KILL 137. A program could also exit
  // with 143 by itself, which is why `killed` is checked separately.
  const Case cases[] = {{"exit 3", 3, false}, {"kill -TERM $$", 128 + 15, true}, {"kill -KILL $$", 128 + 9, true}};
  for (const Case& c : cases) {
    const LaunchResult result = makeHostLauncher()->run(LaunchRequest{"/bin/sh", {"-c", c.command}, "", -1, {}});
    EXPECT_TRUE(result.started) << c.command;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.command;
    EXPECT_EQ(result.killed, c.killed) << c.command;
  }
}

TEST(HostLauncher, AProgramThatCannotBeStartedIsNotStarted) {
  EXPECT_FALSE(makeHostLauncher()->run(LaunchRequest{"/nonexistent/program", {}, "", -1, {}}).started);
  // /bin/sh exists, but a child that cannot enter its working folder counts as not started as
  // well.
  EXPECT_FALSE(makeHostLauncher()->run(LaunchRequest{"/bin/sh", {}, "/nonexistent/folder", -1, {}}).started);
}

// Once the machine is off, a child ends for certain: a stopped one is
// continued and ends by itself, one that ignores SIGTERM is killed.
TEST(HostLauncher, SwitchingOffEndsTheChild) {
  struct Case {
    const char* command;
    int exitCode;
    bool killed;
  };
  // The machine counts as off from the start. The first child stops itself, is continued and exits
  // with 5 before the 500 ms of kTermGraceMs are over; the second ignores SIGTERM and so ends by
  // SIGKILL with 137; the third ends at SIGTERM with 143.
  const Case cases[] = {{"kill -STOP $$; exit 5", 5, false},
                        {"trap '' TERM; while :; do sleep 1; done", 128 + 9, true},
                        {"while :; do sleep 1; done", 128 + 15, true}};
  for (const Case& c : cases) {
    const LaunchResult result =
        makeHostLauncher()->run(LaunchRequest{"/bin/sh", {"-c", c.command}, "", -1, [] { return true; }});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.command;
    EXPECT_EQ(result.killed, c.killed) << c.command;
  }
}

}  // namespace
}  // namespace kv9::dos::testing
