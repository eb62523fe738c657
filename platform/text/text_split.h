#pragma once
// Splitting the text files and command lines the tools and the platform
// read: into lines, into blank-separated words, and trimming blanks.

#include <string_view>
#include <vector>

namespace kv9::text {

// The lines of `text`, each without its line break ("\n" or "\r\n"). A
// final line break ends the last line and starts no further one.
std::vector<std::string_view> splitLines(std::string_view text);

// The words of `text`, separated by runs of blanks (spaces and tabs).
std::vector<std::string_view> splitWords(std::string_view text);

// `text` without blanks in front, and without blanks or a carriage return behind.
std::string_view trimBlanks(std::string_view text);

}  // namespace kv9::text
