#pragma once
// Menu titles written in UTF-8 in the source and kept as code page 437
// bytes, converted when the program is compiled.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace kv9::reader::shell {

struct Cp437Title {
  static constexpr size_t kCapacity = 40;
  std::array<char, kCapacity> bytes{};
  uint8_t length = 0;
  constexpr std::string_view view() const { return {bytes.data(), length}; }
};

// ASCII and the German letters the titles use; anything else does not compile.
consteval Cp437Title cp437(std::string_view utf8) {
  Cp437Title out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<uint8_t>(utf8[i]);
    if (c >= 0x80) {
      if (c != 0xC3 || i + 1 >= utf8.size()) throw std::invalid_argument("not a German letter");
      switch (static_cast<uint8_t>(utf8[++i])) {
        case 0xA4: c = 0x84; break;  // ä
        case 0xB6: c = 0x94; break;  // ö
        case 0xBC: c = 0x81; break;  // ü
        case 0x84: c = 0x8E; break;  // Ä
        case 0x96: c = 0x99; break;  // Ö
        case 0x9C: c = 0x9A; break;  // Ü
        case 0x9F: c = 0xE1; break;  // ß
        default: throw std::invalid_argument("not a German letter");
      }
    }
    if (out.length == Cp437Title::kCapacity) throw std::length_error("title too long");
    out.bytes[out.length++] = static_cast<char>(c);
  }
  return out;
}

}  // namespace kv9::reader::shell
