#pragma once
// Writing the fonts as a C++ source that defines the tables of fonts.h.

#include <cstdint>
#include <string>
#include <vector>

namespace kv9::fonts::gen {

// Where the tables go: the header that declares their accessors, the
// namespace, and the sheets folder they were built from (for the note).
struct TableSource {
  std::string header;     // e.g. "content/fonts/fonts.h"
  std::string space;      // e.g. "kv9::fonts"
  std::string sheetsDir;  // e.g. "content/fonts/sheets"
};

struct Table {
  std::string function;  // the accessor in fonts.h, e.g. "bios8x16"
  int glyphHeight = 16;
  std::vector<uint8_t> bytes;
};

std::string cppSource(const TableSource& source, const std::vector<Table>& tables);

}  // namespace kv9::fonts::gen
