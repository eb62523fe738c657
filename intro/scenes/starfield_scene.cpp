/*
 * Plays scene 3 in a fixed order: starfield flight over a picture, a block picture with a remark,
 * the turning box, then a second flight.
 */
#include "intro/pictures/pictures.h"
#include "intro/scenes/scenes.h"
#include "intro/scenes/starfield.h"
#include "intro/scenes/vector_box.h"
#include "intro/sequence/keys.h"
#include "intro/sequence/video_start.h"
#include "intro/text/bitmap_font.h"
#include "intro/video/video.h"

namespace kv9::intro::scenes {

using pictures::LoadBlockFile;
using pictures::LoadIffPicture;
using text::DrawFontText;
using text::LoadFont;
using video::GetPixel13;
using video::GrabBlock;
using video::PutBlock;
using video::ReadDac;
using video::ResetBlockSlots;

namespace {

constexpr int kUnderPictureSlot = 1;
constexpr int kBlockPictureSlot = 2;
constexpr int kBlockX = 230, kBlockY = 100;
// A box stopped this early earns the remark.
constexpr uint16_t kQuickStop = 50;

}  // namespace

void StarfieldScene() {
  LoadIffPicture("kv9demo.001", true, true);
  // Must come after the picture load, which supplies the pixel, and before the run-up, which can
  // overwrite this DAC entry with green; the slow-down writes the saved value back.
  GlowColour = ReadDac(GetPixel13(kGlowX, kGlowY));
  LoadFont("5x6.fon");
  ResetBlockSlots();
  Stars = StarTable;
  StarfieldRunUp();
  StarfieldSlowDown();
  // The last slow-down frame runs at speed 0, so a star not placed anew in it still projects onto
  // its drawn pixel and is found here.
  EraseAllStars(kStarGround);

  GrabBlock(kBlockX, kBlockY, 310, 170, kUnderPictureSlot);
  BusyDelay(200);
  LoadBlockFile(kBlockX, kBlockY, kBlockPictureSlot, "kv9demo.bra");
  DrawFontText("Was, keine Vektore?", 110, 50, 10);
  BusyDelay(1000);
  PutBlock(kBlockX, kBlockY, kBlockPictureSlot);
  DrawFontText("Was, keine Vektore?", 110, 50, kStarColour);

  if (VectorBoxRun() < kQuickStop) DrawFontText("Aaah, scho bessr!", 115, 50, kStarColour);
  BusyDelay(1000);
  PutBlock(kBlockX, kBlockY, kUnderPictureSlot);

  // The stars go on from where they are; the run-up starts again at speed 1.
  StarfieldRunUp();
  StarfieldSlowDown();
  // The slow-down tests no keys, so one pressed during it is still waiting here.
  ConsumeWaitingKey();
}

}  // namespace kv9::intro::scenes
