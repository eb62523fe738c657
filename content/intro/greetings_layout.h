#pragma once
// Where the greetings scene draws into kv9demo.rvx (screen coordinates).

namespace kv9::content::intro::greetings {

// The scroller's colour is the colour index of this pixel.
inline constexpr int kColourX = 37, kColourY = 158;
// The band the scroller shifts left; glyphs are drawn into rows 170-179,
// which stay black so that the text stands out.
inline constexpr int kBandTop = 170, kBandBottom = 199, kTextBottom = 180;

}  // namespace kv9::content::intro::greetings
