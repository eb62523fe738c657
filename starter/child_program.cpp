#include "starter/child_program.h"

#include <cstdint>
#include <string>

#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "starter/messages.h"
#include "starter/vectors.h"

namespace kv9::starter {
namespace {

using pc::FarPtr;
using pc::Registers;

constexpr size_t kMaxProgramName = 124;
constexpr uint32_t kTailSize = 128;        // length byte, "/C ", 124 characters, CR
constexpr uint32_t kParameterBlockSize = 14;
constexpr uint32_t kFcbSize = 37;          // an unopened file control block
constexpr uint16_t kDosNotEnoughMemory = 8;

// The blocks handed to DOS, on the heap so that they have real addresses.
struct ExecBlocks {
  FarPtr interpreter;
  uint32_t interpreterSize = 0;
  FarPtr tail;
  FarPtr fcb1;
  FarPtr fcb2;
  FarPtr parameters;
};

void pokeBytes(FarPtr at, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    pc::poke(at.segment, static_cast<uint16_t>(at.offset + i), static_cast<uint8_t>(bytes[i]));
  }
}

void pokeFarPtr(FarPtr at, FarPtr value) {
  pc::pokeWord(at.segment, at.offset, value.offset);
  pc::pokeWord(at.segment, static_cast<uint16_t>(at.offset + 2), value.segment);
}

// Drive 0 (the current one) and a blank name, as an FCB holds when nothing
// was parsed into it.
FarPtr blankFcb() {
  const FarPtr fcb = rtl::getMem(kFcbSize);
  pokeBytes(fcb, std::string(1, '\0') + std::string(11, ' ') + std::string(kFcbSize - 12, '\0'));
  return fcb;
}

uint16_t ownPsp() {
  Registers r;
  r.ax = 0x6200;
  pc::intr(0x21, r);
  return r.bx;
}

// Length byte, "/C ", the program name, carriage return.
FarPtr buildCommandTail(std::string_view program) {
  const std::string command = "/C " + std::string(program.substr(0, kMaxProgramName));
  const FarPtr tail = rtl::getMem(kTailSize);
  pokeBytes(tail, std::string(1, static_cast<char>(command.size())) + command + '\r');
  return tail;
}

// The tail's first two names into the two default FCBs, with DOS's parse
// function (skipping leading separators). A DOS without it answers with the
// carry flag set, which its parse never does: the FCBs then stay blank.
void parseIntoFcbs(FarPtr tail, FarPtr fcb1, FarPtr fcb2) {
  Registers r;
  r.ax = 0x2901;
  r.ds = tail.segment;
  r.si = static_cast<uint16_t>(tail.offset + 1);
  r.es = fcb1.segment;
  r.di = fcb1.offset;
  pc::intr(0x21, r);
  if (r.carry()) return;
  // DS:SI now points behind the first name.
  r.ax = 0x2901;
  r.es = fcb2.segment;
  r.di = fcb2.offset;
  pc::intr(0x21, r);
}

ExecBlocks buildExecBlocks(std::string_view program) {
  ExecBlocks b;
  b.tail = buildCommandTail(program);

  std::string interpreter = rtl::environmentValue("COMSPEC");
  if (interpreter.empty()) interpreter = "\\COMMAND.COM";
  b.interpreterSize = static_cast<uint32_t>(interpreter.size() + 1);
  b.interpreter = rtl::getMem(b.interpreterSize);
  pokeBytes(b.interpreter, interpreter + '\0');

  b.fcb1 = blankFcb();
  b.fcb2 = blankFcb();
  parseIntoFcbs(b.tail, b.fcb1, b.fcb2);

  // Environment segment (the starter's own), command tail, the two FCBs.
  b.parameters = rtl::getMem(kParameterBlockSize);
  const uint16_t environment = pc::peekWord(ownPsp(), 0x2C);
  pc::pokeWord(b.parameters.segment, b.parameters.offset, environment);
  pokeFarPtr(b.parameters.plus(2), b.tail);
  pokeFarPtr(b.parameters.plus(6), b.fcb1);
  pokeFarPtr(b.parameters.plus(10), b.fcb2);
  return b;
}

void releaseExecBlocks(const ExecBlocks& b) {
  rtl::freeMem(b.parameters, kParameterBlockSize);
  rtl::freeMem(b.fcb2, kFcbSize);
  rtl::freeMem(b.fcb1, kFcbSize);
  rtl::freeMem(b.interpreter, b.interpreterSize);
  rtl::freeMem(b.tail, kTailSize);
}

// Gives DOS back the part of the memory block above the used heap, so that
// the child gets the rest of conventional memory.
void keepOnlyUsedMemory() {
  Registers r;
  r.ax = 0x4A00;
  r.es = ownPsp();
  r.bx = rtl::usedParagraphs();
  pc::intr(0x21, r);
}

}  // namespace

void RunChildProgram(std::string_view program) {
  const ExecBlocks blocks = buildExecBlocks(program);
  keepOnlyUsedMemory();

  SwapVectors();  // the child runs without the starter's hooks
  Registers r;
  r.ax = 0x4B00;
  r.ds = blocks.interpreter.segment;
  r.dx = blocks.interpreter.offset;
  r.es = blocks.parameters.segment;
  r.bx = blocks.parameters.offset;
  pc::intr(0x21, r);
  SwapVectors();

  if (r.carry()) StopWith(r.ax == kDosNotEnoughMemory ? kNotEnoughMemory : kInvalidFunction);
  releaseExecBlocks(blocks);
}

}  // namespace kv9::starter
