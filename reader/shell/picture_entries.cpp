// The picture entries: "art.pcx" on the reader's own graphics screen until
// a key, the two stand-alone pictures in their own modes, and the imprint,
// whose colour at (45, 445) flashes between the colour at (65, 139) and
// black until a key goes down.

#include <array>

#include "platform/crt/crt.h"
#include "platform/graph/graph.h"
#include "platform/rtl/run_error.h"
#include "reader/pictures/pcx_screen.h"
#include "reader/startup/graphics_startup.h"
#include "reader/pictures/pcx_viewer.h"
#include "reader/shell/menu_keys.h"
#include "reader/shell/menu_screen.h"

namespace kv9::reader::shell {
namespace {

struct DacColour {
  uint8_t red = 0, green = 0, blue = 0;
};

std::array<DacColour, 16> ImprintPalette;
uint8_t ImprintColour = 0;
uint8_t ImprintSourceColour = 0;

}  // namespace

void ShowPictureEntry(const rtl::String& name) {
  pcx_screen::ShowPcxScreen(name);
  crt::readKey();  // one key; an extended key's scan code stays for the menu
  crt::textMode(crt::kCo80);
  RedrawMenu();
}

void ViewPictureEntry(const rtl::String& name) {
  ViewPcxPicture(name);  // waits for a key and takes it
  crt::textMode(crt::kCo80);
  RedrawMenu();
}

void ShowImprint() {
  // The imprint picture.
  pcx_screen::ShowPcxScreen("kv9impr.pcx");
  // Its first 16 palette entries, kept.
  for (uint8_t i = 0; i < 16; ++i) {
    pcx_screen::GetDacEntry(i, ImprintPalette[i].red, ImprintPalette[i].green, ImprintPalette[i].blue);
  }
  // The colour that flashes, and the colour whose value it flashes in.
  ImprintColour = static_cast<uint8_t>(graph::getPixel(45, 445));
  ImprintSourceColour = static_cast<uint8_t>(graph::getPixel(65, 139));
  if (ImprintSourceColour >= ImprintPalette.size()) rtl::runError(rtl::kRangeError, "ImprintPalette");
  // Flash it until a key is pressed.
  const DacColour source = ImprintPalette[ImprintSourceColour];
  do {
    startup::WaitVerticalRetrace();
    pcx_screen::SetDacEntry(ImprintColour, source.red, source.green, source.blue);
    crt::delay(400);
    startup::WaitVerticalRetrace();
    pcx_screen::SetDacEntry(ImprintColour, 0, 0, 0);
    crt::delay(400);
  } while (!input::KeyIsDown());  // which also empties the keyboard buffer
  // Colour text, then the menu again.
  crt::textMode(crt::kCo80);
  RedrawMenu();
}

}  // namespace kv9::reader::shell
