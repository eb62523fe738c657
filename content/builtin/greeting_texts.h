#pragma once
// The five texts of the intro's greetings scroller, plain ASCII, of 96, 96,
// 89, 91 and 98 characters. Generated from content/intro/texte.txt.

#include <array>
#include <string_view>

namespace kv9::content {

extern const std::array<std::string_view, 5> GreetingTexts;

}  // namespace kv9::content
