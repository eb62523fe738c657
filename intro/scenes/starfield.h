#pragma once
// Scene 3's starfield: the 45 stars fly towards the viewer inside the star
// window, faster and faster during the run-up (the picture's glow colour
// turns green at warp speed) and slower again during the slow-down.

#include <cstdint>

#include "intro/scenes/starfield_stars.h"

namespace kv9::intro {

struct DacColour {
  uint8_t red = 0, green = 0, blue = 0;  // 6-bit DAC components
};

// Scene-3 state.
extern StarfieldStars Stars;      // the working stars
extern int16_t StarSpeed;         // z step per frame, 0-20
extern uint16_t FrameCounter;     // frames of the current run-up
extern uint16_t StepCounter;      // frames towards the next speed step
extern DacColour GlowColour;      // the glow colour's own DAC value, read when the scene starts

inline constexpr uint8_t kStarColour = 159;   // a star's pixel and its trail
inline constexpr uint8_t kStarGround = 15;    // the picture's colour that shows stars
inline constexpr int kGlowX = 159, kGlowY = 10;  // a pixel of the glow colour

// The run-up's counting: speed 1 at the start, 2 after 18 frames, then one
// more every 20 frames, holding at 20 from frame 378 on.
void StartRunUpCounters();
void CountRunUpFrame();

// At most 1000 frames or until a key, which is consumed.
void StarfieldRunUp();
// StarSpeed·15 − 14 frames from the current speed down to 0, no key test.
void StarfieldSlowDown();
void EraseAllStars(uint8_t colour);

}  // namespace kv9::intro
