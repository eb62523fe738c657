#pragma once
// Saving the votes under a name the reader types.

#include <string_view>

#include "platform/rtl/short_string.h"

namespace kv9::reader::charts {

// The new file is written under this name in the target's folder first and
// only then takes the target's name.
inline constexpr std::string_view kTemporaryName = "CHARTS$$.TMP";
inline constexpr std::string_view kSpareTemporaryName = "CHARTS$1.TMP";
// The old file keeps this name until the new one has taken its place.
inline constexpr std::string_view kBackupName = "CHARTS$$.OLD";
inline constexpr std::string_view kSpareBackupName = "CHARTS$1.OLD";

void SaveCharts();
// The temporary name beside `fileName` (the spare one when the reader chose
// the temporary name itself).
rtl::String TemporaryNameFor(std::string_view fileName);
// The name the old file is kept under meanwhile, likewise.
rtl::String BackupNameFor(std::string_view fileName);

}  // namespace kv9::reader::charts
