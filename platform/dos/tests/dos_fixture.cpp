#include "platform/dos/tests/dos_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/dos/console_echo.h"

namespace kv9::dos::testing {

DosTest::DosTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = std::filesystem::temp_directory_path() / ("kv9-dos-" + std::to_string(getpid()) + "-" +
                                                     info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  settings.rootFolder = folder.string();
  settings.launcher = launcher;
  machine.installService(0x10, [this](pc::Registers& r) {
    if (r.ah() == 0x0E) screen += static_cast<char>(r.al());
  });
  setConsoleEchoSink([this](std::string_view utf8) { echoed += utf8; });
}

DosTest::~DosTest() {
  setConsoleEchoSink({});
  dos.reset();
  std::filesystem::remove_all(folder);
}

void DosTest::boot() { dos = installDos(machine, settings); }

pc::Registers DosTest::call(pc::Registers regs) {
  machine.interrupt(0x21, regs);
  return regs;
}

pc::FarPtr DosTest::text(const std::string& s, uint16_t slot) {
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
  std::filesystem::create_directories((folder / name).parent_path());
  std::ofstream(folder / name, std::ios::binary) << content;
}

std::string DosTest::readHostFile(const std::string& name) {
  std::ifstream in(folder / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kv9::dos::testing
