/*
 * Cuts a UTF-8 source into numbered code page 437 lines and reports the first one that cannot be
 * used. Each line is converted and then checked before the next is looked at, and both kinds of
 * failure leave as a SourceError built by sourceMessage.
 */
#include "content/articles/source_lines.h"

#include <cstdio>

#include "platform/cp437/cp437.h"
#include "platform/text/text_split.h"

namespace kv9::content {

std::string sourceMessage(std::string_view name, int line, std::string_view what) {
  std::string message(name);
  if (line > 0) {
    message += ':';
    message += std::to_string(line);
  }
  message += ": ";
  message += what;
  return message;
}

namespace {

void rejectControlCharacters(std::string_view name, int number, std::string_view cp437Line) {
  for (size_t i = 0; i < cp437Line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp437Line[i]);
    if (byte < 0x20 && byte != '\t') {
      char code[8];
      std::snprintf(code, sizeof code, "%02Xh", byte);
      throw SourceError(sourceMessage(name, number,
                                      "control character " + std::string(code) + " at column " +
                                          std::to_string(i + 1)));
    }
  }
}

}  // namespace

std::vector<SourceLine> readSourceLines(std::string_view name, std::string_view utf8) {
  std::vector<SourceLine> lines;
  int number = 0;
  for (const std::string_view raw : text::splitLines(utf8)) {
    // Counts before converting, so numbers start at 1 and blank lines are included.
    ++number;
    SourceLine line{number, {}};
    try {
      line.text = cp437::fromUtf8(raw);
    } catch (const cp437::Unmappable& e) {
      throw SourceError(sourceMessage(name, number, e.what()));
    }
    // Runs after the conversion, when each character is one byte, so the reported column counts
    // characters and not UTF-8 bytes.
    rejectControlCharacters(name, number, line.text);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kv9::content
