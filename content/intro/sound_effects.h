#pragma once
// The shooter scene's three sounds, synthesised: signed 8-bit PCM at the
// rate each is played at.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv9::content::intro {

inline constexpr int kShotRate = 9000, kExplosionRate = 20000, kClosingRate = 10000;
// The scene plays the explosion without its last 9000 bytes.
inline constexpr size_t kExplosionUnplayed = 9000;

// A laser zap: a falling pitch sweep with a noisy attack.
std::vector<int8_t> synthShot();
// A blast and a rolling rumble; its end, which the scene never plays, is
// the last of the rumble.
std::vector<int8_t> synthExplosion();
// The ship leaving: a rising engine whoosh that fades away.
std::vector<int8_t> synthClosing();

}  // namespace kv9::content::intro
