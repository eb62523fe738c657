/*
 * Packs one picture row by alternating repeat and literal runs, in a form unpackByteRun1 reads
 * back.
 */
#include "platform/formats/ilbm_format.h"

namespace kv9::formats {

std::vector<uint8_t> packByteRun1(std::span<const uint8_t> row) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < row.size()) {
    size_t run = 1;
    while (i + run < row.size() && run < kByteRun1MaxRun && row[i + run] == row[i]) ++run;
    if (run >= 3 || (run == 2 && i + run == row.size())) {
      // A run of 3 gives 254, read as signed −2, which repeats 1 + 2 = 3 times.
      out.push_back(static_cast<uint8_t>(257 - run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // A literal run up to the next repeat of three or more.
    size_t end = i;
    // Takes at least one byte, since a repeat starting at i was handled above.
    while (end < row.size() && end - i < kByteRun1MaxRun) {
      if (end + 2 < row.size() && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
      ++end;
    }
    out.push_back(static_cast<uint8_t>(end - i - 1));
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i), row.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  return out;
}

}  // namespace kv9::formats
