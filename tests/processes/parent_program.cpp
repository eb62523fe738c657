// Test program: shows a line, runs CHILDPRG through the command interpreter
// (DOS exec), then shows the child's exit code and waits for a key.

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/host/runner/run_program.h"
#include "platform/pc.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/runtime.h"

namespace {

using kv9::pc::FarPtr;
using kv9::pc::Registers;

// Prints through the BIOS teletype call, AH=0Eh with the character in AL: 'E' (45h) gives
// AX=0E45h. The uint8_t cast keeps a negative char from sign-extending over AH.
void say(std::string_view text) {
  for (const char c : text) {
    Registers r;
    r.ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c));
    r.bx = 0x0007;
    kv9::pc::intr(0x10, r);
  }
}

// Copies host bytes into the machine's memory, because the DOS calls take segment:offset
// addresses. The block is not freed here.
FarPtr place(std::string_view bytes) {
  const FarPtr p = kv9::rtl::getMem(static_cast<uint32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i)
    kv9::pc::Machine::current().memory().write8(p.plus(static_cast<uint32_t>(i)), static_cast<uint8_t>(bytes[i]));
  return p;
}

void parentMain() {
  say("Eltern: starte das Kind\r\n");
  const std::string comspec = kv9::rtl::environmentValue("COMSPEC");
  const std::string interpreter = comspec.empty() ? std::string("\\COMMAND.COM") : comspec;
  const std::string command = "/C CHILDPRG.EXE";
  std::string tail;
  // The length byte counts the command without its closing carriage return: 15 for "/C
  // CHILDPRG.EXE".
  tail += static_cast<char>(command.size());
  tail += command;
  tail += '\r';
  const FarPtr name = place(interpreter + '\0');
  const FarPtr tailPtr = place(tail);
  // The exec parameter block: the zero word at 0 lets the child inherit this environment, the
  // tail's far pointer sits at 2, low byte and offset first, and both FCB pointers stay zero.
  std::string block(14, '\0');
  block[2] = static_cast<char>(tailPtr.offset & 0xFF);
  block[3] = static_cast<char>(tailPtr.offset >> 8);
  block[4] = static_cast<char>(tailPtr.segment & 0xFF);
  block[5] = static_cast<char>(tailPtr.segment >> 8);
  const FarPtr params = place(block);

  // Keep only what the program uses, so that the child gets the rest.
  Registers shrink;
  shrink.ax = 0x4A00;
  shrink.es = kv9::rtl::Runtime::current().dos().layout().psp;
  shrink.bx = kv9::rtl::usedParagraphs();
  kv9::pc::intr(0x21, shrink);

  Registers exec;
  exec.ax = 0x4B00;
  exec.ds = name.segment;
  exec.dx = name.offset;
  exec.es = params.segment;
  exec.bx = params.offset;
  kv9::pc::intr(0x21, exec);
  // Carry means the interpreter itself could not be started. A missing child does not end up here,
  // since the interpreter reports that and exec still succeeds.
  if (exec.carry()) {
    say("Fehler " + std::to_string(exec.ax) + "\r\n");
    kv9::rtl::halt(1);
  }
  Registers code;
  // AH=4Dh fetches the exit code in AL, which is the character of the key the child read.
  code.ax = 0x4D00;
  kv9::pc::intr(0x21, code);
  say("Kind fertig: ");
  say(std::string(1, static_cast<char>(code.al())));
  say("\r\n");
  Registers key;
  key.ax = 0x0000;
  kv9::pc::intr(0x16, key);
}

}  // namespace

int main() { return kv9::host::runProgram("PARENT.EXE", parentMain); }
