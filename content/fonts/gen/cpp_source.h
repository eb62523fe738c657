#pragma once
// Writing the fonts as a C++ source that defines the tables of fonts.h.

#include <cstdint>
#include <string>
#include <vector>

namespace kv9::fonts::gen {

struct Table {
  std::string function;  // the accessor in fonts.h, e.g. "bios8x16"
  int glyphHeight = 16;
  std::vector<uint8_t> bytes;
};

std::string cppSource(const std::vector<Table>& tables);

}  // namespace kv9::fonts::gen
