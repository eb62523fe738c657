#pragma once
// The 25 credit lines the intro's shooter scene fires at, top line first:
// plain ASCII, at most 19 characters, some empty. Generated from
// content/intro/texte.txt.

#include <array>
#include <string_view>

namespace kv9::content {

extern const std::array<std::string_view, 25> CreditLines;

}  // namespace kv9::content
