// kv9_make_charts SOURCE OUTPUT
// Writes chdta.dat, the charts categories of the voting form.

#include <cstdio>
#include <exception>
#include <string>

#include "content/charts/chart_file.h"
#include "content/common/output.h"

// Returns 2 for wrong usage, 1 for a failure and 0 on success. Reading, parsing and formatting all
// finish before writeFile is called, so a faulty source leaves an existing output as it was.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kv9_make_charts SOURCE OUTPUT\n");
    return 2;
  }
  try {
    const kv9::content::Bytes bytes = kv9::content::readFile(argv[1]);
    const auto categories = kv9::content::parseChartSource(argv[1], std::string(bytes.begin(), bytes.end()));
    kv9::content::writeFile(argv[2], kv9::content::chartFile(categories));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_charts: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
