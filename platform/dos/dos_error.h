#pragma once
// DOS error codes as INT 21h returns them in AX with the carry flag set.

#include <cstdint>

namespace kv9::dos {

enum class DosError : uint8_t {
  None = 0,
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  ArenaTrashed = 7,
  NotEnoughMemory = 8,
  InvalidBlock = 9,
  InvalidEnvironment = 10,
  InvalidAccessCode = 12,
  InvalidDrive = 15,
  SeekError = 25,
  WriteFault = 29,
  ReadFault = 30,
  GeneralFailure = 31,
};

constexpr uint16_t code(DosError e) { return static_cast<uint16_t>(e); }

}  // namespace kv9::dos
