// kv9_make_articles KEYS OUTPUT ARTICLE...
// Writes artikel.dat from the key list and one UTF-8 source per article.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "content/articles/article_file.h"
#include "content/common/output.h"

namespace {

// Copies the bytes without decoding them; malformed UTF-8 is found later, when the lines are read.
std::string readText(const char* path) {
  const kv9::content::Bytes bytes = kv9::content::readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
  // The smallest valid call has argc 4, with a single article. Wrong usage exits with 2, a failed
  // run with 1.
  if (argc < 4) {
    std::fprintf(stderr, "usage: kv9_make_articles KEYS OUTPUT ARTICLE...\n");
    return 2;
  }
  try {
    const kv9::content::KeyList keys = kv9::content::parseKeyList(argv[1], readText(argv[1]));
    std::vector<kv9::content::ArticleSource> sources;
    for (int i = 3; i < argc; ++i) sources.push_back({argv[i], readText(argv[i])});
    // The whole text is built before writeFile is called, so a source error leaves the output
    // untouched.
    kv9::content::writeFile(argv[2], kv9::content::buildArticleFile(keys, sources));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_articles: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
