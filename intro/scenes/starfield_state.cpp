/*
 * Defines the starfield's shared variables and the frame counting that raises its speed.
 */
#include "intro/scenes/starfield.h"

namespace kv9::intro::scenes {

StarfieldStars Stars{};
int16_t StarSpeed = 0;
uint16_t FrameCounter = 0;
uint16_t StepCounter = 0;
video::DacColour GlowColour{};

namespace {
constexpr int16_t kTopSpeed = 20;
}

void StartRunUpCounters() {
  // Starting at 2 instead of 0 makes the first speed step come after 18 frames.
  StepCounter = 2;
  FrameCounter = 0;
  StarSpeed = 1;
}

void CountRunUpFrame() {
  ++StepCounter;
  ++FrameCounter;
  if (StepCounter == 20) {
    StepCounter = 0;
    if (StarSpeed < kTopSpeed) ++StarSpeed;
  }
}

}  // namespace kv9::intro::scenes
