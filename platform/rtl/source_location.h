#pragma once
// Where in our source a run-time library call was made, for run-time error
// messages: the file and line of the caller, taken as a default argument
// like std::source_location::current(). Our own, because not every
// compiler we build with (clang 14 on libstdc++) has std::source_location.

#include <cstdint>

namespace kv9::rtl {

class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          uint_least32_t line = __builtin_LINE()) noexcept {
    return SourceLocation(file, line);
  }

  constexpr const char* file_name() const noexcept { return file_; }
  constexpr uint_least32_t line() const noexcept { return line_; }

 private:
  constexpr SourceLocation(const char* file, uint_least32_t line) : file_(file), line_(line) {}

  const char* file_ = "";
  uint_least32_t line_ = 0;
};

}  // namespace kv9::rtl
