#pragma once
// Deleting, renaming and asking about files through DOS (INT 21h functions
// 41h, 56h, 43h and 3Dh/44h/3Eh).

#include <cstdint>
#include <string_view>

namespace kv9::reader::charts {

// The DOS error code, 0 when done.
uint16_t EraseFile(std::string_view name);
uint16_t RenameFile(std::string_view from, std::string_view to);

// The file's DOS attributes in `attributes` (bit 0: read-only).
inline constexpr uint16_t kReadOnlyAttribute = 0x01;
uint16_t FileAttributes(std::string_view name, uint16_t& attributes);
// True when the name is a device (CON, NUL, PRN …) rather than a file: DOS
// opens it and says so (IOCTL function 00h, bit 7).
bool IsDevice(std::string_view name);

}  // namespace kv9::reader::charts
