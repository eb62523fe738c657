// Test program, not part of the magazine: reads keys through INT 16h until
// Enter and writes each buffer word to typed.txt, one line "SS CC" (scan
// code and character in hexadecimal) per key.

#include <cstdio>
#include <fstream>

#include "platform/host/runner/run_program.h"
#include "platform/pc.h"

namespace {

void typedTextMain() {
  std::ofstream out("typed.txt");
  for (;;) {
    kv9::pc::Registers r;
    r.ax = 0x0000;
    kv9::pc::intr(0x16, r);
    if (r.al() == '\r') return;
    char line[8];
    std::snprintf(line, sizeof line, "%02X %02X\n", r.ah(), r.al());
    out << line << std::flush;
  }
}

}  // namespace

int main() { return kv9::host::runProgram("TYPED.EXE", typedTextMain); }
