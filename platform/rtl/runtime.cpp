/*
 * Keeps the state that a running program's library calls share and reaches it through g_current. A
 * new Runtime makes itself current and its destructor puts the previous one back, so lifetimes
 * must nest. The heap functions pass requests to the Heap and turn a refusal into a run-time error
 * at the caller's location.
 */
#include "platform/rtl/runtime.h"

#include <stdexcept>

namespace kv9::rtl {
namespace {

Runtime* g_current = nullptr;

}  // namespace

Runtime::Runtime(pc::Machine& machine, dos::Dos& dos)
    : machine_(machine),
      dos_(dos),
      heap_(machine.memory(), dos.layout().heapStart, dos.programBlockEnd()),
      transfer_(dos.placeStatic(std::vector<uint8_t>(kTransferSize, 0))),
      previous_(g_current) {
  // When DOS resizes the program's block the heap's end follows, so that memory given back is no
  // longer handed out.
  dos_.onProgramBlockResized([this](uint32_t end) { heap_.limitEnd(end); });
  g_current = this;
}

Runtime::~Runtime() {
  // The callback holds this object's address, so it is removed before the heap is destroyed.
  dos_.onProgramBlockResized({});
  g_current = previous_;
}

Runtime& Runtime::current() {
  if (!g_current) throw std::logic_error("the run-time library is not started");
  return *g_current;
}

bool Runtime::running() { return g_current != nullptr; }

// The procedure leaves the list before it runs: one that ends the program itself is not run twice,
// and one it registers is taken next.
std::optional<std::function<void()>> Runtime::takeExitProc() {
  if (exitProcs_.empty()) return std::nullopt;
  std::function<void()> proc = std::move(exitProcs_.back());
  exitProcs_.pop_back();
  return proc;
}

std::string environmentValue(std::string_view name) {
  Runtime& rt = Runtime::current();
  pc::Memory& mem = rt.machine().memory();
  // The word at offset 2Ch of the PSP is the environment's segment; times 16 it is a linear
  // address.
  const uint16_t envSegment = mem.read16(pc::FarPtr{rt.dos().layout().psp, 0x2C}.linear());
  const uint32_t start = uint32_t{envSegment} << 4;
  // Strings up to an empty one; DOS keeps the block under 32 KiB.
  std::string entry;
  for (uint32_t i = 0; i < 0x8000; ++i) {
    const auto c = static_cast<char>(mem.read8(start + i));
    if (c != '\0') {
      entry += c;
      continue;
    }
    if (entry.empty()) break;
    // The '=' must follow the name directly, so PATH does not match "PATHEXT=...". Upper and lower
    // case differ.
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=') {
      return entry.substr(name.size() + 1);
    }
    entry.clear();
  }
  return "";
}

void addExitProc(std::function<void()> proc) { Runtime::current().addExitProc(std::move(proc)); }

pc::FarPtr getMem(uint32_t size, SourceLocation where) {
  const auto block = Runtime::current().heap().allocate(size);
  if (!block) runErrorAt(kHeapOverflow, locationOf(where, "GetMem " + std::to_string(size)));
  return *block;
}

void freeMem(pc::FarPtr block, uint32_t size, SourceLocation where) {
  if (!Runtime::current().heap().release(block, size)) {
    runErrorAt(kInvalidPointer, locationOf(where, "FreeMem " + std::to_string(size)));
  }
}

uint32_t maxAvail() { return Runtime::current().heap().largestFree(); }
uint32_t memAvail() { return Runtime::current().heap().freeTotal(); }
pc::FarPtr markHeap() { return Runtime::current().heap().mark(); }

void releaseHeap(pc::FarPtr mark, SourceLocation where) {
  if (!Runtime::current().heap().releaseTo(mark)) runErrorAt(kInvalidPointer, locationOf(where, "Release"));
}

uint16_t usedParagraphs() {
  Runtime& rt = Runtime::current();
  const uint32_t psp = uint32_t{rt.dos().layout().psp} << 4;
  // Rounds up to whole paragraphs: 33 bytes from the PSP give (33 + 15) / 16 = 3.
  return static_cast<uint16_t>((rt.heap().top() - psp + 15) / 16);
}

void* hostAddress(pc::FarPtr p) { return Runtime::current().heap().hostPointer(p); }

pc::FarPtr farAddress(const void* p) {
  const auto memory = Runtime::current().machine().memory().conventional();
  const auto base = reinterpret_cast<uintptr_t>(memory.data());
  const auto at = reinterpret_cast<uintptr_t>(p);
  // An address one past the end is refused too; for the rest, the offset from the array's start is
  // the linear address.
  if (at < base || at - base >= memory.size()) throw std::invalid_argument("not an address in conventional memory");
  return pc::FarPtr::fromLinear(static_cast<uint32_t>(at - base));
}

}  // namespace kv9::rtl
