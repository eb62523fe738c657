#pragma once
// chdta.dat, the readers' charts categories for the voting form: a header line
// ">Name" per category, followed by its options, one per line, in code page 437
// with CR LF. The reader stops reading at an empty line or one starting with a
// space, so neither may appear inside the data.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv9::content {

inline constexpr size_t kMaxCategoryNameLength = 24;
inline constexpr size_t kMaxChartOptionLength = 40;

struct ChartCategory {
  std::string name;                  // without the '>' marker
  std::vector<std::string> options;  // code page 437
};

// The UTF-8 source has the file's own layout. Throws SourceError (naming file
// and line) when the first line is no header, for an empty line, a line
// starting with a space, a category without options (the reader would drop a
// last one), an empty or overlong name and an overlong option.
std::vector<ChartCategory> parseChartSource(std::string_view name, std::string_view utf8);

// The bytes of chdta.dat.
std::string chartFile(std::span<const ChartCategory> categories);

}  // namespace kv9::content
