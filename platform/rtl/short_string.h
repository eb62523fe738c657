#pragma once
// Length-prefixed strings of at most 255 code page 437 characters, with a
// declared capacity N: whatever is stored into a ShortString<N> is cut to
// its first N characters. The layout is the length byte and N characters.
// Positions in copy/pos/del/insert and at() are 1-based, as in the language
// the programs were written in.

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv9::rtl {

template <size_t N>
class ShortString {
  static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");

 public:
  ShortString() = default;
  ShortString(std::string_view text) { assign(text); }  // NOLINT: cutting on assignment is the point
  ShortString(const char* text) : ShortString(std::string_view(text)) {}
  ShortString(const std::string& text) : ShortString(std::string_view(text)) {}
  template <size_t M>
  ShortString(const ShortString<M>& other) {  // NOLINT
    assign(other.view());
  }

  ShortString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ShortString& operator=(const std::string& text) { return *this = std::string_view(text); }
  ShortString& operator=(const char* text) { return *this = std::string_view(text); }

  static constexpr size_t capacity() { return N; }
  size_t length() const { return bytes_[0]; }
  bool empty() const { return bytes_[0] == 0; }

  std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data() + 1), length()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  // The character at 1-based position i; 0 outside 1..length().
  uint8_t at(size_t i) const { return i >= 1 && i <= length() ? bytes_[i] : 0; }
  // Sets the character at 1-based position i within the current length.
  void set(size_t i, uint8_t c) {
    if (i >= 1 && i <= length()) bytes_[i] = c;
  }
  // Sets the length (cut to the capacity); new characters are spaces.
  void setLength(size_t n) {
    n = std::min(n, N);
    for (size_t i = length() + 1; i <= n; ++i) bytes_[i] = ' ';
    bytes_[0] = static_cast<uint8_t>(n);
  }
  // Appends, cutting at the capacity.
  ShortString& operator+=(std::string_view text) {
    const size_t n = std::min(text.size(), N - length());
    std::copy_n(text.begin(), n, bytes_.begin() + 1 + length());
    bytes_[0] = static_cast<uint8_t>(length() + n);
    return *this;
  }
  ShortString& operator+=(char c) { return *this += std::string_view(&c, 1); }

  friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
  friend std::strong_ordering operator<=>(const ShortString& a, std::string_view b) {
    const int c = a.view().compare(b);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

 private:
  void assign(std::string_view text) {
    const size_t n = std::min(text.size(), N);
    std::copy_n(text.begin(), n, bytes_.begin() + 1);
    bytes_[0] = static_cast<uint8_t>(n);
  }

  std::array<uint8_t, N + 1> bytes_{};
};

using String = ShortString<255>;

// Two strings of different capacities compare by their text (one function, so
// that neither side's comparison with a string_view competes with the other's).
template <size_t N, size_t M>
bool operator==(const ShortString<N>& a, const ShortString<M>& b) {
  return a.view() == b.view();
}
template <size_t N, size_t M>
std::strong_ordering operator<=>(const ShortString<N>& a, const ShortString<M>& b) {
  return a <=> b.view();
}

// Concatenation gives a 255-character string, cut there.
template <size_t N>
String operator+(const ShortString<N>& a, std::string_view b) {
  String out(a);
  out += b;
  return out;
}
template <size_t N>
String operator+(std::string_view a, const ShortString<N>& b) {
  String out(a);
  out += b.view();
  return out;
}
template <size_t N, size_t M>
String operator+(const ShortString<N>& a, const ShortString<M>& b) {
  String out(a);
  out += b.view();
  return out;
}

// `count` characters from 1-based position `index` (fewer at the end).
inline String copy(std::string_view s, size_t index, size_t count) {
  if (index < 1 || index > s.size()) return String();
  return String(s.substr(index - 1, count));
}

// The 1-based position of the first occurrence of `sub` in `s`, 0 if none
// (and 0 for an empty `sub`).
inline size_t pos(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  const size_t at = s.find(sub);
  return at == std::string_view::npos ? 0 : at + 1;
}

// Removes `count` characters from 1-based position `index`.
template <size_t N>
void del(ShortString<N>& s, size_t index, size_t count) {
  if (index < 1 || index > s.length() || count == 0) return;
  std::string text = s.str();
  text.erase(index - 1, count);
  s = text;
}

// Inserts `source` before 1-based position `index` (at the end when past
// it), cutting the result at the capacity.
template <size_t N>
void insert(std::string_view source, ShortString<N>& s, size_t index) {
  std::string text = s.str();
  index = std::clamp<size_t>(index, 1, text.size() + 1);
  text.insert(index - 1, source);
  s = text;
}

}  // namespace kv9::rtl
