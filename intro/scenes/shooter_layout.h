#pragma once
// The numbers the credits shooter draws and steers with that sprites.dat must
// fit: gun positions and the aim point relative to the ship's left edge, the
// height at which the closing fade starts, and the palette entries of the
// stars and the credit lines. The content that writes sprites.dat includes
// this header so that the file satisfies the scene.

#include <cstdint>

namespace kv9::intro::scenes {

// The two guns: shots start with their left edge at the ship's x plus these.
inline constexpr int kGun1Offset = 40, kGun2Offset = 77;
// The point the ship steers at the target's centre.
inline constexpr int kAimOffset = 70;
// The closing fade starts once the ship's top is above this y; a ship at most
// 82 pixels high is gone from the screen by then.
inline constexpr int16_t kFadeStartY = -82;
// The star background's dots: colours 16-31.
inline constexpr uint8_t kFirstStarColour = 16, kStarColours = 16;
// The credit lines' text and its shadow.
inline constexpr uint8_t kShadowColour = 4, kTextColour = 14;

}  // namespace kv9::intro::scenes
