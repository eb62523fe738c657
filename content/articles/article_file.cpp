/*
 * Turns the menu's key list and one UTF-8 source per article into the bytes of the article file.
 * parseKeyList has to run first, because its result decides which sources are accepted and in
 * which order articles are written. buildArticleFile files each parsed source in a map under its
 * key and then walks the key list to write the text, so the order of the sources has no effect. A
 * bad source or key ends the work with a SourceError, and no partial text is returned.
 */
#include "content/articles/article_file.h"

#include <algorithm>
#include <map>

#include "content/articles/source_lines.h"

namespace kv9::content {

std::string expandTabs(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    // Does not align to tab stops: "ab", a tab and "c" give 2 + 8 + 1 = 11 characters.
    if (c == '\t') {
      out.append(8, ' ');
    } else {
      out += c;
    }
  }
  return out;
}

bool KeyList::contains(std::string_view key) const {
  return std::any_of(keys.begin(), keys.end(), [&](const Key& k) { return k.text == key; });
}

KeyList parseKeyList(std::string_view name, std::string_view utf8) {
  KeyList list{std::string(name), {}};
  for (const SourceLine& line : readSourceLines(name, utf8)) {
    // Only a '#' in the first column starts a comment. An indented one, or a line of spaces, goes
    // on as a key and is refused below for its blanks.
    if (line.text.empty() || line.text.front() == '#') continue;
    const std::string& key = line.text;
    if (key.size() > kMaxKeyLength) {
      throw SourceError(sourceMessage(name, line.number, "key '" + key + "' is longer than " +
                                                             std::to_string(kMaxKeyLength) + " characters"));
    }
    if (key == kArticleEnd || key.find_first_of(" \t") != std::string::npos) {
      throw SourceError(sourceMessage(name, line.number, "'" + key + "' cannot be a key"));
    }
    if (list.contains(key)) throw SourceError(sourceMessage(name, line.number, "duplicate key '" + key + "'"));
    list.keys.push_back({key, line.number});
  }
  if (list.keys.empty()) throw SourceError(sourceMessage(name, 0, "no keys"));
  return list;
}

namespace {

struct Article {
  std::string sourceName;
  std::vector<SourceLine> lines;  // without the key line
};

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

void checkArticleLine(std::string_view name, const SourceLine& line, const KeyList& keys) {
  const size_t shown = expandTabs(line.text).size();
  if (shown > kMaxArticleLineLength) {
    throw SourceError(sourceMessage(name, line.number,
                                    "line is " + std::to_string(shown) + " characters long with tabs expanded (at most " +
                                        std::to_string(kMaxArticleLineLength) + ")"));
  }
  // Compares whole lines, so a key inside a longer line is allowed.
  if (line.text == kArticleEnd || keys.contains(line.text)) {
    throw SourceError(sourceMessage(name, line.number, "line '" + line.text + "' would be read as a marker line"));
  }
}

Article parseArticle(const ArticleSource& source, const KeyList& keys) {
  std::vector<SourceLine> lines = readSourceLines(source.name, source.utf8);
  if (lines.empty()) throw SourceError(sourceMessage(source.name, 0, "empty file, expected a key on line 1"));
  while (lines.size() > 1 && isBlank(lines.back().text)) lines.pop_back();
  // The loop above leaves the key line in place, so a size of 1 means that nothing but blank lines
  // followed it.
  if (lines.size() < 2) throw SourceError(sourceMessage(source.name, 1, "article without any lines"));
  if (isBlank(lines[1].text)) throw SourceError(sourceMessage(source.name, 2, "the article's first line is blank"));
  // Starts at 1 because the key line would itself be refused as a marker line.
  for (size_t i = 1; i < lines.size(); ++i) checkArticleLine(source.name, lines[i], keys);
  return Article{source.name, std::vector<SourceLine>(lines.begin() + 1, lines.end())};
}

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

}  // namespace

std::string buildArticleFile(const KeyList& keys, std::span<const ArticleSource> sources) {
  std::map<std::string, Article> byKey;
  for (const ArticleSource& source : sources) {
    // Converts only the first line to learn the key. Without an LF, find gives npos and substr
    // takes the whole text. An empty source gives an empty key, which is refused as unknown.
    const std::vector<SourceLine> head = readSourceLines(source.name, source.utf8.substr(0, source.utf8.find('\n')));
    const std::string key = head.empty() ? std::string() : head.front().text;
    if (!keys.contains(key)) {
      throw SourceError(sourceMessage(source.name, 1, "'" + key + "' is not one of the menu's keys"));
    }
    if (const auto it = byKey.find(key); it != byKey.end()) {
      throw SourceError(
          sourceMessage(source.name, 1, "duplicate key '" + key + "', already given by " + it->second.sourceName));
    }
    // Parses the source again from its start, so line numbers in messages count from the top of
    // the file.
    byKey.emplace(key, parseArticle(source, keys));
  }

  std::string out;
  for (const KeyList::Key& key : keys.keys) {
    const auto it = byKey.find(key.text);
    // Missing keys show up only here, after every source has been parsed, so errors in the sources
    // are reported first.
    if (it == byKey.end()) {
      throw SourceError(sourceMessage(keys.sourceName, key.line, "no article starts with key '" + key.text + "'"));
    }
    appendLine(out, key.text);
    for (const SourceLine& line : it->second.lines) appendLine(out, line.text);
    appendLine(out, kArticleEnd);
  }
  return out;
}

}  // namespace kv9::content
