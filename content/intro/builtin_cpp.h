#pragma once
// The C++ source of the intro's built-in tables: Font8x8, GreetingTexts,
// CreditLines and ParticleText (content/builtin/*.h).

#include <cstdint>
#include <span>
#include <string>

#include "content/intro/intro_texts.h"

namespace kv9::content::intro {

std::string introBuiltinCpp(const IntroTexts& texts, std::span<const uint8_t, 2048> font8x8);

}  // namespace kv9::content::intro
