// The intro's .fon loader on any file: loaded as the scenes load their
// fonts, then every glyph drawn at the screen's edges, where the font's
// own size decides how much of it is clipped.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_pc.h"
#include "intro/text/bitmap_font.h"
#include "intro/video/modes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("FUZZ.FON", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    intro::video::SetVideoMode(0x13);
    intro::text::LoadFont("fuzz.fon");
    std::string all(intro::text::kFontGlyphs, ' ');
    for (int c = 0; c < intro::text::kFontGlyphs; ++c) all[static_cast<size_t>(c)] = static_cast<char>(c);
    intro::text::DrawFontText(all, -4, -3, 15);
    intro::text::DrawFontText(all, 300, 190, 15);
    intro::text::DrawFontText("\x80\xFF", 10, 10, 15);
  });
  return 0;
}
