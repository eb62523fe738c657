/*
 * Starts, pauses and ends the intro through short calls to the text-screen library, the video mode
 * switch and the runtime.
 */
#include "intro/sequence/video_start.h"

#include "intro/video/modes.h"
#include "platform/crt/crt.h"
#include "platform/rtl/run_error.h"

namespace kv9::intro {

void TextMode3() { crt::textMode(crt::kCo80); }

void IntroVideoStart() {
  TextMode3();
  crt::clrScr();
  video::SetVideoMode(0x13);
}

void IntroExit() {
  TextMode3();
  rtl::halt(0);
}

void BusyDelay(uint32_t ms) { crt::delay(ms); }

}  // namespace kv9::intro
