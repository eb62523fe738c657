#pragma once
// Saving the votes under a name the reader types.

#include <string_view>

#include "platform/rtl/short_string.h"

namespace kv9::reader::charts {

// The new file is written under this name in the target's folder first and
// only then takes the target's name.
inline constexpr std::string_view kTemporaryName = "CHARTS$$.TMP";
inline constexpr std::string_view kSpareTemporaryName = "CHARTS$1.TMP";

void SaveCharts();
// The temporary name beside `fileName` (the spare one when the reader chose
// the temporary name itself).
rtl::String TemporaryNameFor(std::string_view fileName);

}  // namespace kv9::reader::charts
