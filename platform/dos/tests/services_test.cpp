/*
 * Runs DOS services on a booted test machine, passing registers in and checking the registers that
 * come back. The function number goes in AH, so ax = 0x2C00 asks for function 2Ch. Settings and
 * host files are prepared before boot(), and time moves only as far as the tests let the machine
 * wait.
 */
#include "platform/dos/dos_clock.h"
#include "platform/dos/program_end.h"
#include "platform/dos/tests/dos_fixture.h"

namespace kv9::dos::testing {
namespace {

class DosServices : public DosTest {};

TEST_F(DosServices, TimeOfDayAdvancesWithMachineTimeAndTheDateFollowsAtMidnight) {
  boot();
  // Two seconds before midnight, so the short waits below carry the clock into the next day.
  devices.block().clock.dayTimeAtPowerOn = (23 * 3600 + 59 * 60 + 58) * pc::kSecond;
  pc::Registers r;
  r.ax = 0x2C00;
  const pc::Registers t0 = call(r);
  EXPECT_EQ(t0.ch(), 23);
  EXPECT_EQ(t0.cl(), 59);
  EXPECT_EQ(t0.dh(), 58);
  // 23:59:58 plus 1.23 s is 23:59:59.23; DL holds the hundredths, hence 23.
  machine.waitUntil(machine.now() + 1230 * pc::kMillisecond);
  const pc::Registers t1 = call(r);
  EXPECT_EQ(t1.dh(), 59);
  EXPECT_EQ(t1.dl(), 23);
  machine.waitUntil(machine.now() + pc::kSecond);
  const pc::Registers t2 = call(r);
  EXPECT_EQ(t2.ch(), 0);
  EXPECT_EQ(t2.dh(), 0);
  r.ax = 0x2A00;
  const pc::Registers d = call(r);
  EXPECT_EQ(d.cx, 1995);
  EXPECT_EQ(d.dh(), 1);
  EXPECT_EQ(d.dl(), 15);
  EXPECT_EQ(d.al(), 0) << "15 January 1995 was a Sunday";

  // A whole day of machine time has to carry 31 December through day, month and year at once.
  pc::ClockState yearEnd;
  yearEnd.year = 1995;
  yearEnd.month = 12;
  yearEnd.day = 31;
  yearEnd.now = 86'400 * pc::kSecond;
  const DosDateTime next = dateTimeAt(yearEnd);
  EXPECT_EQ(next.year, 1996);
  EXPECT_EQ(next.month, 1);
  EXPECT_EQ(next.day, 1);
}

TEST_F(DosServices, VectorsVersionAndExit) {
  boot();
  pc::Registers r;
  r.ax = 0x2560;
  r.ds = 0x1234;
  r.dx = 0x5678;
  call(r);
  // Cleared so that the values expected in ES:BX can only come from function 35h.
  r = {};
  r.ax = 0x3560;
  r = call(r);
  EXPECT_EQ(r.es, 0x1234);
  EXPECT_EQ(r.bx, 0x5678);
  r.ax = 0x3000;
  EXPECT_EQ(call(r).al(), 5);
  r.ax = 0x4C03;
  // Function 4Ch does not return: it throws ProgramEnd, which carries AL as the exit code.
  try {
    call(r);
    FAIL() << "4Ch returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 3);
  }
  // An unsupported function reports through the carry flag and an error code in AX.
  r.ax = 0x7700;
  EXPECT_TRUE(call(r).carry());
  EXPECT_EQ(call(r).ax, code(DosError::InvalidFunction));
}

TEST_F(DosServices, TheEnvironmentNamesComspecAndTheProgram) {
  settings.comspec = "/usr/local/bin/my-shell";
  settings.programName = "KV9RUN.EXE";
  boot();
  std::string env(64, '\0');
  machine.memory().copyOut(uint32_t{dos->layout().environment} << 4,
                           std::span(reinterpret_cast<uint8_t*>(env.data()), env.size()));
  // The explicit length keeps the embedded zeros, at which a plain C string would end. One zero
  // ends the variable, the next the list; then come a 16-bit count of 1 and the program's path.
  const std::string expected = std::string("COMSPEC=/usr/local/bin/my-shell\0\0\x01\0C:\\KV9RUN.EXE\0", 49);
  EXPECT_EQ(env.substr(0, expected.size()), expected);
}

TEST_F(DosServices, CurrentFolderChangesWithinTheDriveOnly) {
  writeHostFile("Sub/Inner/x.txt", "x");
  boot();
  auto cd = [this](const std::string& path) {
    const pc::FarPtr p = text(path);
    pc::Registers r;
    r.ax = 0x3B00;
    r.ds = p.segment;
    r.dx = p.offset;
    return call(r);
  };
  auto pwd = [this] {
    const pc::FarPtr p = text("", 4);
    pc::Registers r;
    r.ax = 0x4700;
    r.ds = p.segment;
    r.si = p.offset;
    call(r);
    std::string out;
    for (uint32_t i = 0; uint8_t c = machine.memory().read8(p.linear() + i); ++i) out += static_cast<char>(c);
    return out;
  };
  EXPECT_EQ(pwd(), "");
  EXPECT_FALSE(cd("sub\\inner").carry());
  EXPECT_EQ(pwd(), "SUB\\INNER");
  // Found without a path only because the current folder is now SUB\INNER.
  EXPECT_NE(open("X.TXT", 0), 0xFFFF);
  // Three steps up from two levels deep would climb above the root.
  EXPECT_EQ(cd("..\\..\\..").ax, code(DosError::PathNotFound));
  EXPECT_EQ(cd("x.txt").ax, code(DosError::PathNotFound));
  EXPECT_FALSE(cd("\\").carry());
  EXPECT_EQ(pwd(), "");
}

}  // namespace
}  // namespace kv9::dos::testing
