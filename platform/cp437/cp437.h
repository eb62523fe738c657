#pragma once
// Code page 437, the character set of the emulated PC, and its mapping to Unicode.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv9::cp437 {

// The Unicode code point that code page 437 byte `byte` shows on screen
// (0 shows as a blank, 1-31 and 127 as their graphic symbols).
char32_t toUnicode(uint8_t byte);

// The code page 437 byte for a Unicode code point, if the code page has it.
// Control characters (below 32) map to themselves.
std::optional<uint8_t> fromUnicode(char32_t codePoint);

struct Unmappable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// UTF-8 text to code page 437 bytes; throws Unmappable (naming the character)
// for a character the code page lacks or for malformed UTF-8.
std::string fromUtf8(std::string_view utf8);

// Code page 437 bytes to UTF-8, every byte shown as its screen symbol
// (0 becomes a space).
std::string toUtf8(std::string_view cp437Bytes);

// Appends the UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes one code point from `text` at `pos` (advancing it); nullopt on malformed input.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos);

}  // namespace kv9::cp437
