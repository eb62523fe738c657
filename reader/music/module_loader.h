#pragma once
// Reading a module file into the tables of module_tables.h, and giving
// every block of it back.

#include <cstdint>

#include "platform/rtl/short_string.h"

namespace kv9::reader::music {

// 0 loaded; 1 the file cannot be opened; 2 not enough memory. On 1 and 2
// nothing of the attempt stays allocated or open.
uint8_t LoadModule(const rtl::String& fileName);

// Releases the patterns (slot 127 down to 0), the samples (31 down to 1)
// and the header buffer, and empties the tables.
void ReleaseModule();

}  // namespace kv9::reader::music
