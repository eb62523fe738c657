#pragma once
// Deleting and renaming files through DOS (INT 21h functions 41h and 56h).

#include <cstdint>
#include <string_view>

namespace kv9::reader::charts {

// The DOS error code, 0 when done.
uint16_t EraseFile(std::string_view name);
uint16_t RenameFile(std::string_view from, std::string_view to);

}  // namespace kv9::reader::charts
