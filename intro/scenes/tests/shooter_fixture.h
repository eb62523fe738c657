#pragma once
// The credits shooter on the headless PC: small sprites.dat and samples.dat
// written for the test (each sprite one colour, so a pixel tells which
// sprite is there), the scene's pieces run inside the intro's program.

#include <cstdint>
#include <string>
#include <vector>

#include "intro/testing/intro_fixture.h"

namespace kv9::intro::scenes::testing {

struct SpriteSpec {
  uint16_t width = 0, height = 0;
  uint8_t colour = 0;
};

struct ShooterFiles {
  SpriteSpec ship{84, 30, 1};
  SpriteSpec shot{2, 6, 2};
  std::vector<SpriteSpec> explosions{{4, 4, 41}, {4, 4, 42}, {4, 4, 43}, {4, 4, 44}};
  // Shot, explosion and closing sound, signed 8-bit.
  std::vector<std::vector<int8_t>> samples{std::vector<int8_t>(600, 20), std::vector<int8_t>(12'000, -30),
                                           std::vector<int8_t>(3'000, 40)};

  std::vector<uint8_t> SpritesFile() const;
  std::vector<uint8_t> SamplesFile() const;
};

// Palette entry c of the test's sprites.dat: red c mod 64, green 63 − c mod
// 64, blue (3c) mod 64.
uint8_t PaletteValue(int entry, int component);

class ShooterFixture : public intro::testing::IntroFixture {
 protected:
  ShooterFixture();
  void WriteShooterFiles(const ShooterFiles& files = ShooterFiles{});
  // Runs `piece` after the unchained mode is set and both files are loaded
  // (the sound started as the scene starts it); the exit code.
  std::optional<int> RunLoaded(const std::function<void()>& piece, const std::string& script = "wait 3600\n");
};

}  // namespace kv9::intro::scenes::testing
