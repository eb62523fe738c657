#pragma once
// A UTF-8 content source as numbered lines in code page 437: the common first
// step of the generators that write the magazine's text files and texts.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv9::content {

// A problem in a content source; the message names the file and, where there
// is one, the line ("vorwuerg.txt:12: ...").
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  int number = 0;    // 1-based line number in the source file
  std::string text;  // code page 437 bytes, without the line end
};

// "name:line: what" (or "name: what" for line 0).
std::string sourceMessage(std::string_view name, int line, std::string_view what);

// Splits at LF (dropping a CR before it; a final line end adds no empty line)
// and converts every line to code page 437. Throws SourceError for malformed
// UTF-8, a character code page 437 lacks, or a control character other than
// tab: the reader would show those as symbols, end the line (CR) or end the
// file (Ctrl+Z) there.
std::vector<SourceLine> readSourceLines(std::string_view name, std::string_view utf8);

}  // namespace kv9::content
