#pragma once
// The run-time library's state for one program: the heap in the program's
// memory block, the exit procedures, the random seed and a transfer area in
// conventional memory through which files are read and written via INT 21h.
// The program runner makes one Runtime after DOS is installed; the free
// functions below act on it.

#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include "platform/rtl/source_location.h"
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/run_error.h"

namespace kv9::rtl {

class Runtime {
 public:
  static constexpr uint32_t kTransferSize = 4096;

  Runtime(pc::Machine& machine, dos::Dos& dos);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool running();

  pc::Machine& machine() { return machine_; }
  dos::Dos& dos() { return dos_; }
  Heap& heap() { return heap_; }
  pc::FarPtr transferArea() const { return transfer_; }
  uint32_t& randSeed() { return seed_; }

  void addExitProc(std::function<void()> proc) { exitProcs_.push_back(std::move(proc)); }
  // The most recently registered exit procedure, taken off the list.
  std::optional<std::function<void()>> takeExitProc();

 private:
  pc::Machine& machine_;
  dos::Dos& dos_;
  Heap heap_;
  pc::FarPtr transfer_;
  uint32_t seed_ = 0;
  std::vector<std::function<void()>> exitProcs_;
  Runtime* previous_ = nullptr;
};

// --- environment -----------------------------------------------------------
// The value of a variable in the program's DOS environment block ("" when
// it is not there), e.g. COMSPEC.
std::string environmentValue(std::string_view name);

// --- exit procedures -------------------------------------------------------
// Run in reverse order of registration on every end of the program.
void addExitProc(std::function<void()> proc);

// --- heap --------------------------------------------------------------------
// A block of `size` bytes; run-time error 203 when none is large enough.
pc::FarPtr getMem(uint32_t size, SourceLocation where = SourceLocation::current());
// Gives a block back with the size it was allocated with; run-time error 204
// for a block the heap did not hand out.
void freeMem(pc::FarPtr block, uint32_t size, SourceLocation where = SourceLocation::current());
uint32_t maxAvail();  // the largest free block
uint32_t memAvail();  // all free heap memory
pc::FarPtr markHeap();
void releaseHeap(pc::FarPtr mark, SourceLocation where = SourceLocation::current());
// Paragraphs from the PSP to the top of the used heap: what a program keeps
// when it gives the rest of its block back to DOS (INT 21h 4Ah) before exec.
uint16_t usedParagraphs();

// Host access to conventional memory at a real address, and back.
void* hostAddress(pc::FarPtr p);
pc::FarPtr farAddress(const void* p);

// An object on the heap, at a real address. Objects are released with
// their size (dispose) or all at once back to a mark, so they must not need
// destructors.
template <class T, class... Args>
T* newObject(Args&&... args) {
  static_assert(std::is_trivially_destructible_v<T>, "heap objects are released without destructors");
  static_assert(alignof(T) <= Heap::kGranule, "heap blocks are aligned to 8 bytes");
  void* at = hostAddress(getMem(sizeof(T)));
  return ::new (at) T(std::forward<Args>(args)...);
}
template <class T>
void dispose(T* object) {
  if (object) freeMem(farAddress(object), sizeof(T));
}

}  // namespace kv9::rtl
