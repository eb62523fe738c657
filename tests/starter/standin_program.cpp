// Test program, not part of the magazine: stands in for a program the
// starter runs (copied into a test folder as kv9run or kv9demo). It notes
// its name in ran.log, fills the screen with "TESTPROGRAMM <NAME>" on blue,
// and ends with exit code 0 on a key or a left mouse click.

#include <cctype>
#include <fstream>
#include <string>

#include "platform/host/runner/run_program.h"
#include "platform/pc.h"

namespace {

using kv9::pc::Registers;

std::string name;

Registers call(uint8_t vector, uint16_t ax) {
  Registers r;
  r.ax = ax;
  kv9::pc::intr(vector, r);
  return r;
}

void standInMain() {
  std::ofstream("ran.log", std::ios::app) << name << '\n';
  call(0x10, 0x0003);
  const std::string line = "TESTPROGRAMM " + name + ": Taste oder Mausklick beendet";
  const size_t lineStart = 80 * 12;
  for (size_t cell = 0; cell < 80 * 25; ++cell) {
    const size_t at = cell - lineStart;
    const uint8_t c = cell >= lineStart && at < line.size() ? static_cast<uint8_t>(line[at]) : ' ';
    kv9::pc::poke(0xB800, static_cast<uint16_t>(cell * 2), c);
    kv9::pc::poke(0xB800, static_cast<uint16_t>(cell * 2 + 1), 0x1F);
  }
  call(0x33, 0x0000);
  for (;;) {
    if (!call(0x16, 0x0100).zero()) {
      call(0x16, 0x0000);
      return;
    }
    if ((call(0x33, 0x0003).bx & 1) != 0) return;
  }
}

}  // namespace

int main(int, char** argv) {
  std::string path = argv[0];
  path = path.substr(path.find_last_of('/') + 1);
  for (char c : path) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kv9::host::runProgram(name + ".EXE", standInMain);
}
