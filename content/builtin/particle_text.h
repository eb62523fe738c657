#pragma once
// The closing line whose characters orbit the screen in the intro's last
// scene: 104 characters of plain ASCII. Generated from content/intro/texte.txt.

#include <string_view>

namespace kv9::content {

extern const std::string_view ParticleText;

}  // namespace kv9::content
