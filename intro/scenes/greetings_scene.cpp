/*
 * Plays scene 4 straight through: the picture, the scroller, then the curtain over what is left on
 * screen.
 */
#include "intro/pictures/pictures.h"
#include "intro/scenes/curtain_drop.h"
#include "intro/scenes/scenes.h"
#include "intro/text/greetings_scroller.h"
#include "intro/video/video.h"

namespace kv9::intro::scenes {

using pictures::LoadIffPicture;
using text::GreetingsScroller;
using video::GetPixel13;
using video::ResetBlockSlots;

namespace {
constexpr int kScrollerColourX = 37, kScrollerColourY = 158;
}

void GreetingsScene() {
  LoadIffPicture("kv9demo.rvx", true, true);
  // Must follow the load, because the colour is read from the screen at (37, 158).
  GreetingsScroller(GetPixel13(kScrollerColourX, kScrollerColourY));
  ResetBlockSlots();
  CurtainDrop();
}

}  // namespace kv9::intro::scenes
