#pragma once
// Scene 3's starfield: the 45 stars fly towards the viewer inside the star
// window, faster and faster during the run-up (the picture's glow colour
// turns green at warp speed) and slower again during the slow-down.

#include <cstdint>

#include "intro/scenes/starfield_stars.h"
#include "intro/video/dac.h"

namespace kv9::intro::scenes {

// Scene-3 state.
extern StarfieldStars Stars;      // the working stars
extern int16_t StarSpeed;         // z step per frame, 0-20
extern uint16_t FrameCounter;     // frames of the current run-up
extern uint16_t StepCounter;      // frames towards the next speed step
extern video::DacColour GlowColour;      // the glow colour's own DAC value, read when the scene starts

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

// A star's pixel of colour 159 at its projection takes the colour.
void EraseStar(const Star3D& star, uint8_t colour);
// A star outside the window is placed anew; its pixel of colour 15 at the
// projection from before the new placement becomes colour 159.
void DrawStar(Star3D& star);

}  // namespace kv9::intro::scenes
