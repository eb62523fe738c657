// kv9_make_builtin SOURCE OUTPUT
// Turns texte.txt into the C++ source of the reader's built-in texts.

#include <cstdio>
#include <exception>
#include <string>

#include "content/builtin/builtin_source.h"
#include "content/common/output.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kv9_make_builtin SOURCE OUTPUT\n");
    return 2;
  }
  try {
    const kv9::content::Bytes bytes = kv9::content::readFile(argv[1]);
    const auto texts = kv9::content::parseBuiltinTexts(argv[1], std::string(bytes.begin(), bytes.end()));
    kv9::content::writeFile(argv[2], kv9::content::builtinTextsCpp(texts));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_builtin: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
