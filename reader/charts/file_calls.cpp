/*
 * Names are copied into a block on the emulated DOS heap, since INT 21h takes them by segment and
 * offset and cannot read host strings. A function puts its names there, loads the registers and
 * goes through DosCall, which turns the carry flag into an error code. The block is a local, so it
 * stays allocated until DOS has answered and is freed on return.
 */
#include "reader/charts/file_calls.h"

#include <algorithm>

#include "platform/pc.h"
#include "platform/rtl/runtime.h"

namespace kv9::reader::charts {
namespace {

constexpr uint32_t kNameSize = 256;  // 255 characters and the zero

// Two ASCIIZ names in a heap block, for DS:DX and ES:DI.
class NameBlock {
 public:
  NameBlock() : block_(rtl::getMem(2 * kNameSize)) {}
  ~NameBlock() { rtl::freeMem(block_, 2 * kNameSize); }
  NameBlock(const NameBlock&) = delete;
  NameBlock& operator=(const NameBlock&) = delete;

  pc::FarPtr place(int slot, std::string_view name) {
    const pc::FarPtr at = block_.plus(static_cast<uint32_t>(slot) * kNameSize);
    // A longer name is cut to 255 characters, so the zero lands at offset 255 at most and slot 1,
    // from offset 256, is untouched.
    const size_t n = std::min<size_t>(name.size(), kNameSize - 1);
    for (size_t i = 0; i < n; ++i) {
      pc::poke(at.segment, static_cast<uint16_t>(at.offset + i), static_cast<uint8_t>(name[i]));
    }
    pc::poke(at.segment, static_cast<uint16_t>(at.offset + n), 0);
    return at;
  }

 private:
  pc::FarPtr block_;
};

uint16_t DosCall(pc::Registers& r) {
  pc::intr(0x21, r);
  // Without carry, AX may hold a result such as a handle, so callers read it from `r` themselves.
  return r.carry() ? r.ax : 0;
}

// The registers of a DOS function that takes a file name in DS:DX.
pc::Registers NameCall(uint16_t function, pc::FarPtr name) {
  pc::Registers r;
  r.ax = function;
  r.ds = name.segment;
  r.dx = name.offset;
  return r;
}

}  // namespace

uint16_t EraseFile(std::string_view name) {
  NameBlock names;
  pc::Registers r = NameCall(0x4100, names.place(0, name));
  return DosCall(r);
}

uint16_t RenameFile(std::string_view from, std::string_view to) {
  NameBlock names;
  pc::Registers r = NameCall(0x5600, names.place(0, from));
  const pc::FarPtr b = names.place(1, to);
  r.es = b.segment;
  r.di = b.offset;
  return DosCall(r);
}

uint16_t FileAttributes(std::string_view name, uint16_t& attributes) {
  NameBlock names;
  pc::Registers r = NameCall(0x4300, names.place(0, name));
  const uint16_t error = DosCall(r);
  attributes = error == 0 ? r.cx : 0;
  return error;
}

bool IsDevice(std::string_view name) {
  NameBlock names;
  pc::Registers r = NameCall(0x3D00, names.place(0, name));
  // A name that cannot be opened for reading counts as no device.
  if (DosCall(r) != 0) return false;
  const uint16_t handle = r.ax;
  r = pc::Registers{};
  r.ax = 0x4400;
  r.bx = handle;
  const bool device = DosCall(r) == 0 && (r.dx & 0x80) != 0;
  r = pc::Registers{};
  r.ax = 0x3E00;
  r.bx = handle;
  // Closed even when the query failed, or the handle would stay taken.
  DosCall(r);
  return device;
}

}  // namespace kv9::reader::charts
