/*
 * Loads the registers for the DOS file functions, raises INT 21h on the current machine and packs
 * the outcome into a Result. Names, and data outside conventional memory, share the runtime's one
 * transfer area, so what lies there lasts only until the next call that uses it. read and write
 * work piece by piece and stop at the first error or short piece.
 */
#include "platform/rtl/dos_io.h"

#include <algorithm>

#include "platform/rtl/runtime.h"

namespace kv9::rtl::io {
namespace {

Result call(pc::Registers& r) {
  Runtime::current().machine().interrupt(0x21, r);
  // With carry set AX holds the error code, otherwise the handle or count. Only 16 bits come back
  // this way, so seek reads the registers itself.
  if (r.carry()) return Result{r.ax, 0};
  return Result{0, r.ax};
}

// A name as DOS takes it: ASCIIZ in the transfer area.
pc::FarPtr placeName(std::string_view name) {
  Runtime& rt = Runtime::current();
  const pc::FarPtr at = rt.transferArea();
  // Longer names are cut to 255 bytes, so name and terminator take at most 256 bytes of the area.
  const size_t n = std::min<size_t>(name.size(), 255);
  rt.machine().memory().copyIn(at.linear(), std::span(reinterpret_cast<const uint8_t*>(name.data()), n));
  rt.machine().memory().write8(at.linear() + static_cast<uint32_t>(n), 0);
  return at;
}

// The real address of host bytes that lie in conventional memory (a heap
// block), if they do.
std::optional<uint32_t> conventionalAddress(const uint8_t* p, size_t size) {
  const auto memory = Runtime::current().machine().memory().conventional();
  const auto base = reinterpret_cast<uintptr_t>(memory.data());
  const auto at = reinterpret_cast<uintptr_t>(p);
  // The whole block must lie inside; one that straddles the end is refused. The order of the tests
  // keeps the unsigned subtractions from wrapping, and no sum is formed that could overflow.
  if (at < base || at - base > memory.size() || size > memory.size() - (at - base)) return std::nullopt;
  return static_cast<uint32_t>(at - base);
}

Result transfer(uint8_t function, uint16_t handle, uint32_t linear, uint16_t count) {
  const pc::FarPtr at = pc::FarPtr::fromLinear(linear);
  pc::Registers r;
  r.ax = static_cast<uint16_t>(function << 8);
  r.bx = handle;
  r.cx = count;
  r.ds = at.segment;
  r.dx = at.offset;
  return call(r);
}

}  // namespace

Result open(std::string_view name, uint8_t mode) {
  const pc::FarPtr at = placeName(name);
  pc::Registers r;
  r.ax = static_cast<uint16_t>(0x3D00 | mode);
  r.ds = at.segment;
  r.dx = at.offset;
  return call(r);
}

Result create(std::string_view name) {
  const pc::FarPtr at = placeName(name);
  pc::Registers r;
  r.ax = 0x3C00;
  r.cx = 0;
  r.ds = at.segment;
  r.dx = at.offset;
  return call(r);
}

Result close(uint16_t handle) {
  pc::Registers r;
  r.ax = 0x3E00;
  r.bx = handle;
  return call(r);
}

Result read(uint16_t handle, std::span<uint8_t> into) {
  Runtime& rt = Runtime::current();
  uint32_t done = 0;
  const auto direct = conventionalAddress(into.data(), into.size());
  while (done < into.size()) {
    // Straight into conventional memory in pieces DOS can take (64 KiB less
    // a paragraph), else through the transfer area.
    const uint32_t limit = direct ? 0xFFF0u : Runtime::kTransferSize;
    // The count has to fit CX. A direct read of 100000 bytes goes as 65520 and then 34480.
    const uint16_t piece = static_cast<uint16_t>(std::min<size_t>(into.size() - done, limit));
    const uint32_t at = direct ? *direct + done : rt.transferArea().linear();
    const Result got = transfer(0x3F, handle, at, piece);
    if (got.error) return Result{got.error, done};
    // Only the bytes that arrived are copied; the rest of the caller's buffer keeps its contents.
    if (!direct) rt.machine().memory().copyOut(at, into.subspan(done, got.value));
    done += got.value;
    // A short piece means the end of the file. Without this stop, reads returning 0 there would
    // repeat forever.
    if (got.value < piece) break;
  }
  return Result{0, done};
}

Result write(uint16_t handle, std::span<const uint8_t> from) {
  Runtime& rt = Runtime::current();
  uint32_t done = 0;
  const auto direct = conventionalAddress(from.data(), from.size());
  while (done < from.size()) {
    const uint32_t limit = direct ? 0xFFF0u : Runtime::kTransferSize;
    const uint16_t piece = static_cast<uint16_t>(std::min<size_t>(from.size() - done, limit));
    const uint32_t at = direct ? *direct + done : rt.transferArea().linear();
    // Unlike in read, the copy has to come before the DOS call, which takes its data from the
    // area.
    if (!direct) rt.machine().memory().copyIn(at, from.subspan(done, piece));
    const Result put = transfer(0x40, handle, at, piece);
    if (put.error) return Result{put.error, done};
    done += put.value;
    // A short write is not an error here: the smaller count goes back with error 0, and
    // ByteFile::blockWriteExact makes a failure of it.
    if (put.value < piece) break;
  }
  return Result{0, done};
}

// This cannot go through write, whose loop makes no DOS call for an empty span.
Result truncate(uint16_t handle) { return transfer(0x40, handle, Runtime::current().transferArea().linear(), 0); }

Result seek(uint16_t handle, uint8_t whence, int32_t offset) {
  pc::Registers r;
  r.ax = static_cast<uint16_t>(0x4200 | whence);
  r.bx = handle;
  r.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
  r.dx = static_cast<uint16_t>(static_cast<uint32_t>(offset) & 0xFFFF);
  pc::Machine& m = Runtime::current().machine();
  m.interrupt(0x21, r);
  if (r.carry()) return Result{r.ax, 0};
  // The new position comes back in DX:AX: DX = 1 and AX = 86A0h make 186A0h, or 100000.
  return Result{0, (uint32_t{r.dx} << 16) | r.ax};
}

}  // namespace kv9::rtl::io
