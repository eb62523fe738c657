/*
 * Connects a test's machine, DOS settings and recorders, and turns DOS calls into plain function
 * calls. The constructor only fills in settings and hooks, so boot has to run before the call
 * helpers can reach DOS. Names and data travel through scratch memory at the program's heap start,
 * and results come back in a copy of the registers.
 */
#include "platform/dos/tests/dos_fixture.h"

#include "platform/dos/console_echo.h"
#include "tests/support/files.h"

namespace kv9::dos::testing {

DosTest::DosTest() {
  settings.rootFolder = folder.string();
  settings.launcher = launcher;
  machine.installService(0x10, [this](pc::Registers& r) {
    if (r.ah() == 0x0E) screen += static_cast<char>(r.al());
  });
  setConsoleEchoSink([this](std::string_view utf8) { echoed += utf8; });
}

DosTest::~DosTest() {
  // The sink captures `this`, so it is replaced before `echoed` is destroyed.
  setConsoleEchoSink({});
  dos.reset();
}

void DosTest::boot() { dos = installDos(machine, settings); }

pc::Registers DosTest::call(pc::Registers regs) {
  machine.interrupt(0x21, regs);
  return regs;
}

pc::FarPtr DosTest::text(const std::string& s, uint16_t slot) {
  // Slots are 256 bytes apart, so 255 characters and the closing zero fit; a longer string runs
  // into the next slot.
  const pc::FarPtr at = pc::FarPtr::fromLinear(dos->layout().heapStart + slot * 256u);
  machine.memory().copyIn(at.linear(), std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
  machine.memory().write8(at.linear() + static_cast<uint32_t>(s.size()), 0);
  return at;
}

uint16_t DosTest::open(const std::string& name, uint8_t mode, uint16_t* error) {
  const pc::FarPtr p = text(name);
  pc::Registers r;
  r.ax = static_cast<uint16_t>(0x3D00 | mode);
  r.ds = p.segment;
  r.dx = p.offset;
  r = call(r);
  if (error) *error = r.carry() ? r.ax : 0;
  return r.carry() ? 0xFFFF : r.ax;
}

uint16_t DosTest::create(const std::string& name, uint16_t* error) {
  const pc::FarPtr p = text(name);
  pc::Registers r;
  r.ax = 0x3C00;
  r.ds = p.segment;
  r.dx = p.offset;
  r = call(r);
  if (error) *error = r.carry() ? r.ax : 0;
  return r.carry() ? 0xFFFF : r.ax;
}

void DosTest::writeHostFile(const std::string& name, const std::string& content) {
  tests::writeFile(folder / name, content);
}

std::string DosTest::readHostFile(const std::string& name) {
  return tests::readFile(folder / name);
}

}  // namespace kv9::dos::testing
