// A program that does what an idle magazine screen does: it puts a line of
// text on the screen and then only polls the keyboard (INT 16h function 1)
// until a key arrives. The benchmarks run it to measure how cheaply the hosts
// carry a polling program.

#include <string_view>

#include "platform/host/runner/run_program.h"
#include "platform/pc.h"

namespace {

void probeMain() {
  using kv9::pc::Registers;
  Registers r;
  r.ax = 0x0003;  // 80×25 colour text
  kv9::pc::intr(0x10, r);
  r.ax = 0x0100;  // no cursor: the screen stays still, as the menu's does
  r.cx = 0x2000;
  kv9::pc::intr(0x10, r);
  for (const char c : std::string_view("KORVANTE 9 - waiting for a key")) {
    Registers t;
    t.ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c));
    t.bx = 0x0007;
    kv9::pc::intr(0x10, t);
  }
  for (;;) {
    Registers k;
    k.ax = 0x0100;
    kv9::pc::intr(0x16, k);
    if (!k.zero()) break;
  }
}

}  // namespace

int main() { return kv9::host::runProgram("PROBE.EXE", probeMain); }
