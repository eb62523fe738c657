/*
 * Runs small programs, written as lambdas, on a headless machine while a script presses keys,
 * moves the mouse and waits. The programs talk to the machine through interrupts, ports and
 * memory, and the tests then compare what they saw, the exit code, the error and the machine time.
 * Times can be checked closely because they are machine time, not the host's clock. The last test
 * records a run's full trace and compares a reset machine with a new one.
 */
#include "platform/host/headless/headless_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

#include <vector>

#include "platform/pc.h"
#include "tests/support/temp_folder.h"

namespace kv9::host {
namespace {

using pc::kMillisecond;
using pc::kSecond;
using pc::Nanos;
using pc::Registers;

// Records captures instead of writing files. Each entry takes the machine time and, through
// `phase`, a copy of the test's own progress counter at that moment, or -1 when no counter is
// attached.
struct FakeOutputs : HeadlessOutputs {
  struct Entry {
    std::string kind, path;
    Nanos at;
    int phase;
  };
  std::vector<Entry> entries;
  const int* phase = nullptr;
  void add(const char* kind, const std::string& path) {
    entries.push_back({kind, path, pc::Machine::current().now(), phase ? *phase : -1});
  }
  void shot(const std::string& path) override { add("shot", path); }
  void text(const std::string& path) override { add("text", path); }
  void record(const std::string& path) override { add("record", path); }
};

// Raises a software interrupt and returns the registers as the handler left them. The high byte of
// `ax` selects the function, so 0x0100 on vector 0x16 is keyboard function 1.
Registers call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::intr(vector, r);
  return r;
}

TEST(HeadlessRun, AScriptDrivesAProgramThroughKeysMouseAndWaits) {
  FakeOutputs outputs;
  int phase = 0;
  outputs.phase = &phase;
  HeadlessRun run(
      "wait 1\n"
      "key Enter\n"
      "type Hä\n"
      "mouse 100 50\n"
      "click left\n"
      "wait-input\n"
      "shot menu.png\n"
      "key Esc\n"
      "wait-exit\n",
      &outputs);

  std::vector<uint16_t> keys;
  Nanos enterAt = 0;
  Registers click;
  const RunResult result = run.run([&] {
    pc::poke(0x40, 0x49, 0x03);  // text mode 3, as the video BIOS leaves it
    call(0x33, 0);
    // Takes Enter, H and ä in turn. Each read blocks until its key arrives, so the first returns
    // just after the script's one-second wait.
    for (int i = 0; i < 3; ++i) {
      keys.push_back(call(0x16, 0x0000).ax);
      if (i == 0) enterAt = pc::Machine::current().now();
    }
    // Marks how far the program has got, so the recorded shot can show which loop was running when
    // it was taken.
    phase = 1;
    do {
      click = call(0x33, 3);
    } while ((click.bx & 1) == 0);
    phase = 2;
    // The menu loop: test for a key, look at the mouse, until Esc.
    for (;;) {
      // Function 1 only looks at the key buffer; function 0 removes the key. 0x011B is Esc: scan
      // code 01, character 1B.
      if (!call(0x16, 0x0100).zero() && call(0x16, 0x0000).ax == 0x011B) return 7;
      call(0x33, 3);
    }
  });

  EXPECT_EQ(result.exitCode, 7);
  EXPECT_EQ(result.error, "");
  // The program returns while Esc is still held. Only its release stands before the closing
  // wait-exit, so the script counts as complete.
  EXPECT_EQ(result.unfinishedLine, 0);
  // Scan code in the high byte, character in the low one: 0x2348 is key 23 with 'H' (48), and 0x84
  // is ä in code page 437.
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x1C0D, 0x2348, 0x2884}));
  EXPECT_GE(enterAt, kSecond);
  EXPECT_LT(enterAt, kSecond + 5 * kMillisecond) << "the read waited for the key, not longer";
  // Positions are rounded down to a cell: 100 / 8 = 12, and 12 * 8 = 96; likewise 50 gives 48.
  EXPECT_EQ(click.cx, 96) << "text mode: cells of 8×8";
  EXPECT_EQ(click.dx, 48);
  ASSERT_EQ(outputs.entries.size(), 1u);
  EXPECT_EQ(outputs.entries[0].path, "menu.png");
  EXPECT_EQ(outputs.entries[0].phase, 2) << "the shot waited until the program polled idly";
  // 1 s, Enter 0.1 s, two characters 0.2 s, click 0.1 s, then the Esc tap.
  EXPECT_NEAR(static_cast<double>(outputs.entries[0].at), 1.4e9, 5e6);
  // The end time equals the shot's, because the program leaves on the press of Esc and its 0.1 s
  // hold is never waited out.
  EXPECT_NEAR(static_cast<double>(run.machine().now()), 1.4e9, 5e6);
}

// The program never asks the keyboard, so its mouse reads alone must satisfy the wait-input. The
// button is then down for 0.1 s, and both reads in the loop must notice it many times, not just
// one of them.
TEST(HeadlessRun, AHeldButtonIsSeenByEveryReadOfALoopThatReadsTheMouseTwice) {
  HeadlessRun run("wait-input\npress left\nwait 0.1\nrelease left\nwait-exit\n");
  int first = 0, second = 0;
  const RunResult result = run.run([&] {
    call(0x10, 0x0003);
    call(0x33, 0);
    for (;;) {
      const bool a = (call(0x33, 3).bx & 1) != 0;
      const bool b = (call(0x33, 3).bx & 1) != 0;
      first += a;
      second += b;
      // Leaves only after the press has been seen and both reads find the button up again.
      if (first > 0 && !a && !b) return 0;
    }
  });
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_GT(first, 10);
  EXPECT_GT(second, 10);
}

TEST(HeadlessRun, PollingAnAbsentMouseDriverIsWaitingToo) {
  // Without a driver INT 33h lands on an empty vector: the menu loop that
  // asks it and the keyboard in turn waits for input all the same.
  pc::MachineProfile noMouse;
  noMouse.mouseDriver = false;
  HeadlessRun run("wait-input\nkey Esc\nwait-exit\n", nullptr, noMouse);
  const RunResult result = run.run([]() -> int {
    call(0x10, 0x0003);
    for (;;) {
      if (!call(0x16, 0x0100).zero() && call(0x16, 0x0000).ax == 0x011B) return 7;
      call(0x33, 3);
    }
  });
  EXPECT_EQ(result.exitCode, 7) << result.error;
  // Had the polls not counted as waiting, the wait-input would have run into its limit of 60 s.
  EXPECT_LT(run.machine().now(), kSecond);
}

TEST(HeadlessRun, TheEndOfTheScriptSwitchesTheMachineOff) {
  HeadlessRun run("wait 2.5\n");
  const RunResult result = run.run([]() -> int {
    for (;;) call(0x16, 0x0100);  // polls for a key for ever
  });
  // The lambda never returns, so there is no exit code. Running out of script is a normal end and
  // leaves no error.
  EXPECT_FALSE(result.exitCode);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(run.machine().now(), 2'500 * kMillisecond);
}

TEST(HeadlessRun, WaitsAreBounded) {
  struct Case {
    const char* script;
    Nanos failsAt;
    const char* says;
  };
  // The limit counts from the start of the wait, not of the script: 1 s + 60 s = 61 s in the first
  // case.
  const Case cases[] = {
      {"wait 1\nwait-input\n", 61 * kSecond, "script line 2: wait-input: the program did not wait for input"},
      {"wait-exit\n", 600 * kSecond, "script line 1: wait-exit: the program did not end"},
  };
  for (const Case& c : cases) {
    HeadlessRun run(c.script);
    const RunResult result = run.run([]() -> int {
      // Busy, never asks for input.
      for (;;) pc::Machine::current().waitUntil(pc::Machine::current().now() + 10 * kMillisecond);
    });
    EXPECT_FALSE(result.exitCode);
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    // The tolerance is 20 ms, two of the program's slices.
    EXPECT_NEAR(static_cast<double>(run.machine().now()), static_cast<double>(c.failsAt), 2e7);
  }
}

TEST(HeadlessRun, ShotsAndTextScreensComeFromTheMachine) {
  const tests::TempFolder dir("headless-capture");
  const std::string png = (dir / "screen.png").string();
  const std::string txt = (dir / "screen.txt").string();
  // No outputs are passed here, so the files come from the run's own capture code.
  HeadlessRun run("wait 0.5\nshot " + png + "\ntext " + txt + "\nquit\n");
  const RunResult result = run.run([]() -> int {
    // Function 0x0E of the video BIOS prints the character in the low byte and advances the
    // cursor. The script's 0.5 s wait gives the text time to appear before the capture.
    for (const char c : std::string("Hallo, Welt")) call(0x10, static_cast<uint16_t>(0x0E00 | c));
    for (;;) pc::Machine::current().waitUntil(pc::Machine::current().now() + 10 * kMillisecond);
  });
  EXPECT_TRUE(result.error.empty()) << result.error;
  EXPECT_TRUE(std::filesystem::exists(png));
  std::ifstream in(txt);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 11), "Hallo, Welt");
  EXPECT_EQ(first.size(), 80u) << "trailing blanks are kept";
}

TEST(HeadlessRun, AProgramThatEndsEarlyLeavesTheRestOfTheScript) {
  HeadlessRun run("key a\nwait 5\nkey b\n");
  const RunResult result = run.run([] { return static_cast<int>(call(0x16, 0x0000).al()); });
  EXPECT_EQ(result.exitCode, 'a');
  EXPECT_EQ(result.unfinishedLine, 1) << "ended while the a was still held";
}

TEST(HeadlessRun, TheMachineLineChoosesTheProfile) {
  HeadlessRun run("machine mouse=none\nwait 0.1\n");
  EXPECT_FALSE(run.devices().profile.mouseDriver);
  // Starts at 1 so that the expected 0 can only come from the call.
  uint16_t ax = 1;
  run.run([&] {
    ax = call(0x33, 0).ax;
    return 0;
  });
  EXPECT_EQ(ax, 0) << "no driver: function 0 returns 0";
}

// A program started by another attaches to the same block with a machine of
// its own and carries on with the script where its parent was.
TEST(HeadlessRun, AChildProgramContinuesTheScriptAndItsParentAfterIt) {
  // One key for each read: parent, child, parent. A child that restarted the script would read `a`
  // again.
  HeadlessRun run("key a\nkey b\nkey c\nwait-exit\n");
  std::vector<char> typed;
  const RunResult result = run.run([&] {
    typed.push_back(static_cast<char>(call(0x16, 0x0000).al()));
    {
      // Built on the parent's device block, which holds the script's position. The braces end the
      // child's scope, so its host and machine are gone before the parent reads `c`.
      pc::Machine child(run.devices());
      PcDevices childDevices(child);
      HeadlessHost childHost(child, nullptr);
      // Makes the child the current machine, so that the next call() goes to it.
      pc::MachineScope scope(child);
      typed.push_back(static_cast<char>(call(0x16, 0x0000).al()));
    }
    typed.push_back(static_cast<char>(call(0x16, 0x0000).al()));
    return 0;
  });
  EXPECT_EQ(typed, (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.unfinishedLine, 0);
}

TEST(HeadlessRun, TheSameScriptGivesTheSameRun) {
  const auto once = [] {
    HeadlessRun run("key Down\ndown Up\nwait 0.7\nup Up\ntype xyz\nwait-exit\n");
    std::vector<std::pair<uint16_t, Nanos>> seen;
    run.run([&] {
      for (;;) {
        const uint16_t k = call(0x16, 0x1000).ax;
        seen.emplace_back(k, pc::Machine::current().now());
        // 0x7A is 'z', the last character typed.
        if (k == 0x2C7A) return 0;
      }
    });
    return seen;
  };
  const auto first = once();
  EXPECT_EQ(first.size(), 1u + 1u + 3u + 3u) << "Down, Up with two repeats, x y z";
  // Compares the time of each key as well as its code, so a shift of a single nanosecond between
  // the runs fails.
  EXPECT_EQ(first, once());
}

// What a run leaves that a later program or the window could see.
struct RunTrace {
  std::vector<uint8_t> planes, dac, conventional, rom;
  Nanos end = 0;
  std::vector<uint16_t> keys;
  std::optional<int> exitCode;
  bool operator==(const RunTrace&) const = default;
};

// Mode 13h, a palette entry, pixels, a 1 kHz timer handler counting into
// memory, a heap block and a key: what a loader's run touches.
void DrawWithTimerAndKey(std::vector<uint16_t>& keys) {
  call(0x10, 0x0013);
  // Port 3C8 selects the palette entry, and the three writes to 3C9 that follow are its red, green
  // and blue.
  pc::portOut(0x3C8, 5);
  for (const uint8_t c : {0x3F, 0x10, 0x01}) pc::portOut(0x3C9, c);
  // Vector 8 is the timer interrupt. The handler writes 0x20 to port 0x20 to acknowledge it;
  // without that the interrupt controller would hold back further ticks.
  pc::Machine::current().setVector(8, pc::addHandler([] {
    pc::pokeWord(0x9000, 0, static_cast<uint16_t>(pc::peekWord(0x9000, 0) + 1));
    pc::portOut(0x20, 0x20);
  }));
  // Sets timer channel 0 to take a divisor, low byte first. The timer's 1,193,182 Hz divided by
  // 1193 gives about 1000 ticks a second.
  pc::portOut(0x43, 0x36);
  pc::portOut(0x40, 1193 & 0xFF);
  pc::portOut(0x40, 1193 >> 8);
  for (uint16_t i = 0; i < 2000; ++i) pc::poke(0xA000, static_cast<uint16_t>(i * 7), static_cast<uint8_t>(i));
  pc::fillMemory(0x5000, 0, 0xAB, 3000);
  // Blocks until the script's key, so ticks pile up in the counter at 0x9000 and the memory image
  // depends on interrupt timing too.
  keys.push_back(call(0x16, 0x0000).ax);
}

RunTrace Trace(HeadlessRun& run) {
  std::vector<uint16_t> keys;
  const RunResult result = run.runProgram([&] { DrawWithTimerAndKey(keys); });
  const pc::VgaState& vga = run.devices().vga;
  RunTrace t;
  for (const auto& plane : vga.planes) t.planes.insert(t.planes.end(), plane.begin(), plane.end());
  t.dac.assign(vga.dac.begin(), vga.dac.end());
  // These spans are views of live memory, so the bytes are copied into the trace before the caller
  // resets the machine.
  const std::span<uint8_t> conventional = run.machine().memory().conventional();
  const std::span<uint8_t> rom = run.machine().memory().rom();
  t.conventional.assign(conventional.begin(), conventional.end());
  t.rom.assign(rom.begin(), rom.end());
  t.end = run.machine().now();
  t.keys = keys;
  t.exitCode = result.exitCode;
  return t;
}

// A harness runs input after input on one machine, reset to power-on in
// between: what a program does there must be what it does on a new machine,
// whatever the program before left behind (a text mode, a hooked vector, a
// fast timer, interrupts off, memory and ROM written).
TEST(HeadlessRun, AMachineResetToPowerOnRunsAProgramAsANewOneDoes) {
  const tests::TempFolder folder("reset-run");
  // Builds a new set of options for each run, all with the same temporary folder as the DOS root.
  const auto options = [&] {
    PcOptions o;
    o.dos = dos::DosSettings{};
    o.dos->rootFolder = folder.string();
    return o;
  };
  const std::string script = "wait 0.2\nkey Enter\nwait 0.1\nquit\n";
  FakeOutputs outputs;
  HeadlessRun fresh(script, &outputs, pc::MachineProfile{}, options());
  const RunTrace expected = Trace(fresh);
  EXPECT_EQ(expected.keys, std::vector<uint16_t>{0x1C0D});

  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::Machine machine(devices.block());
  // The second pass repeats the check on a machine that has already been through several runs and
  // resets.
  for (int input = 0; input < 2; ++input) {
    {
      HeadlessRun other(machine, "key Esc\nwait 0.5\nquit\n", &outputs, options());
      other.runProgram([] {
        call(0x10, 0x0003);
        for (const char c : std::string("left over")) call(0x10, static_cast<uint16_t>(0x0E00 | c));
        pc::portOut(0x3C8, 9);
        pc::portOut(0x3C9, 0x2A);
        pc::Machine::current().setVector(9, pc::addHandler([] {}));
        pc::portOut(0x43, 0x36);
        // Divisor 100 makes the timer run at about 11.9 kHz, far from its power-on rate.
        pc::portOut(0x40, 100);
        pc::portOut(0x40, 0);
        pc::fillMemory(0x2000, 0, 0x55, 40000);
        pc::Machine::current().memory().rom()[0x100] = 0x42;
        call(0x16, 0x0000);
        pc::disableInterrupts();
      });
    }
    // The shared block and the machine on top of it are reset by separate calls. `other` has
    // already been destroyed by then.
    devices.powerOnReset(pc::MachineProfile{});
    machine.powerOnReset();
    HeadlessRun reused(machine, script, &outputs, options());
    const RunTrace seen = Trace(reused);
    // The large images are compared inside EXPECT_TRUE, so a mismatch reports the pass instead of
    // printing every byte.
    EXPECT_TRUE(seen.planes == expected.planes) << "input " << input;
    EXPECT_EQ(seen.dac, expected.dac);
    EXPECT_TRUE(seen.conventional == expected.conventional) << "input " << input;
    EXPECT_TRUE(seen.rom == expected.rom) << "input " << input;
    EXPECT_EQ(seen.end, expected.end);
    EXPECT_EQ(seen.keys, expected.keys);
    EXPECT_EQ(seen.exitCode, expected.exitCode);
    devices.powerOnReset(pc::MachineProfile{});
    machine.powerOnReset();
  }
}

}  // namespace
}  // namespace kv9::host
