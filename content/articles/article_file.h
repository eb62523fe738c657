#pragma once
// artikel.dat, the file of all articles: for each article a line holding its
// key, the article's lines and a line "*Ende*", in code page 437 with CR LF.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv9::content {

inline constexpr std::string_view kArticleEnd = "*Ende*";
// The viewer keeps this much of a line (after expanding tabs).
inline constexpr size_t kMaxArticleLineLength = 200;
// The viewer compares only this much of the key it is given.
inline constexpr size_t kMaxKeyLength = 20;

struct ArticleSource {
  std::string name;  // shown in messages, usually the file's path
  std::string utf8;  // the key on the first line, then the article's lines
};

// A line as the viewer shows it: every tab becomes exactly 8 spaces.
std::string expandTabs(std::string_view line);

// The keys the menu asks for, in the order artikel.dat lists them.
struct KeyList {
  struct Key {
    std::string text;
    int line = 0;  // where the list names it
  };
  std::string sourceName;
  std::vector<Key> keys;

  bool contains(std::string_view key) const;
};

// One key a line; blank lines and lines starting with '#' are skipped.
// Throws SourceError for a duplicate or unusable key.
KeyList parseKeyList(std::string_view name, std::string_view utf8);

// The whole artikel.dat, articles in the order of the key list. Throws
// SourceError (naming file and line) for an unknown, duplicate or missing
// key (a missing one is named with its line in the key list), an empty
// article or one starting with a blank line, a line too long for the viewer,
// an article line that equals a key or "*Ende*", and any character the
// sources may not hold (see readSourceLines). Trailing blank lines of an
// article are dropped.
std::string buildArticleFile(const KeyList& keys, std::span<const ArticleSource> sources);

}  // namespace kv9::content
