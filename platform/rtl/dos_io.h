#pragma once
// The file calls of the run-time library, made through INT 21h as a DOS
// program makes them. Data passes through the runtime's transfer area in
// conventional memory, or straight to its place when it already lies there.

#include <cstdint>
#include <span>
#include <string_view>

namespace kv9::rtl::io {

struct Result {
  uint16_t error = 0;  // DOS error code, 0 for success
  uint32_t value = 0;  // handle, byte count or position
};

Result open(std::string_view name, uint8_t mode);
Result create(std::string_view name);
Result close(uint16_t handle);
Result read(uint16_t handle, std::span<uint8_t> into);
Result write(uint16_t handle, std::span<const uint8_t> from);
// An empty write: cuts the file at the current position.
Result truncate(uint16_t handle);
Result seek(uint16_t handle, uint8_t whence, int32_t offset);

}  // namespace kv9::rtl::io
