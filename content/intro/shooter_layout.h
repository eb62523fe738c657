#pragma once
// What the shooter scene relies on in sprites.dat: sprite positions relative
// to the ship's left edge, and the palette entries the scene draws with.

namespace kv9::content::intro::shooter {

// The two guns: shots start with their left edge here.
inline constexpr int kGun1 = 40, kGun2 = 77;
// The point the ship steers under its target with.
inline constexpr int kAimPoint = 70;
// The scene ends its fade once the ship is above y = -82: it is gone by then.
inline constexpr int kMaxShipHeight = 82;
// The star background's dots and the credit lines' text and shadow.
inline constexpr int kFirstStar = 16, kLastStar = 31;
inline constexpr int kCreditText = 14, kCreditShadow = 4;

}  // namespace kv9::content::intro::shooter
