// Test program run by PARENT: draws on the shared screen, reads a key from
// the shared keyboard and ends with that key's character as exit code.

#include <string_view>

#include "platform/host/runner/run_program.h"
#include "platform/pc.h"
#include "platform/rtl/run_error.h"

namespace {

using kv9::pc::Registers;

void childMain() {
  for (const char c : std::string_view("Kind: Taste?")) {
    Registers r;
    r.ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c));
    r.bx = 0x0007;
    kv9::pc::intr(0x10, r);
  }
  Registers key;
  key.ax = 0x0000;
  kv9::pc::intr(0x16, key);
  Registers newline;
  newline.ax = 0x0E0D;
  kv9::pc::intr(0x10, newline);
  newline.ax = 0x0E0A;
  kv9::pc::intr(0x10, newline);
  kv9::rtl::halt(key.al());
}

}  // namespace

int main() { return kv9::host::runProgram("CHILDPRG.EXE", childMain); }
