/*
 * Builds the register sets and screen geometry of the supported BIOS modes, and the default DAC
 * colours that go with them. buildModeTable joins the constant register arrays with a ModeInfo,
 * and modeTable keeps the results for every mode number in both adapter variants, handing out
 * pointers to them. defaultDac computes its colours on each call. The palette arrays and
 * defaultDac must agree, because a palette register's value is the number of the DAC entry that
 * gives the colour.
 */
#include "platform/bios/video_bios_tables.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv9::pc {
namespace {

using Crtc = std::array<uint8_t, VgaState::kCrtcRegs>;
using Attr = std::array<uint8_t, VgaState::kAttributeRegs>;

// The position in the array is the CRTC register number. An initialiser with too few values still
// compiles and leaves the last registers zero, so keep the count when editing.
constexpr Crtc kCrtcText400{0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
                            0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF};
constexpr Crtc kCrtcText350{0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4D, 0x0B, 0x0C, 0x00,
                            0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x1F, 0x63, 0xBA, 0xA3, 0xFF};
constexpr Crtc kCrtc320x200{0x2D, 0x27, 0x28, 0x90, 0x2B, 0x80, 0xBF, 0x1F, 0x00, 0xC0, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x14, 0x00, 0x96, 0xB9, 0xE3, 0xFF};
constexpr Crtc kCrtc640x200{0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0xC0, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x00, 0x96, 0xB9, 0xE3, 0xFF};
constexpr Crtc kCrtc640x350{0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x0F, 0x63, 0xBA, 0xE3, 0xFF};
constexpr Crtc kCrtc640x480{0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF};
constexpr Crtc kCrtc320x200x256{0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF};

// Palette registers 0-15 followed by mode control, overscan, plane enable,
// panning and colour select.
constexpr Attr attributes(std::array<uint8_t, 16> palette, uint8_t modeControl, uint8_t panning) {
  // Only the palette, mode control and panning differ between the modes; overscan, plane enable
  // and colour select are the same for all of them.
  Attr a{};
  for (size_t i = 0; i < 16; ++i) a[i] = palette[i];
  a[0x10] = modeControl;
  a[0x11] = 0x00;
  a[0x12] = 0x0F;
  a[0x13] = panning;
  a[0x14] = 0x00;
  return a;
}
// Colour 6 is 14h instead of 06h to make brown: read as rgbRGB, it gives red 42, green 21 and blue
// 0 in defaultDac. Colours 8-15 add 38h, the three low-intensity halves, so each component rises
// by 21.
constexpr std::array<uint8_t, 16> kPaletteEnhanced{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                   0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// Bright colours set bit 4, the intensity bit of the 200-line reading. Colour 6 can stay 06h here
// because defaultDac turns that value into brown itself.
constexpr std::array<uint8_t, 16> kPalette200{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                              0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// The 256-colour mode needs an identity palette, so that a pixel's value reaches the DAC
// unchanged.
constexpr std::array<uint8_t, 16> kPaletteIdentity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Every colour but 0 maps to 3Fh, which is full white in the rgbRGB reading.
constexpr std::array<uint8_t, 16> kPaletteMono{0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
                                               0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};

constexpr std::array<uint8_t, VgaState::kGraphicsRegs> kGcText{0x00, 0x00, 0x00, 0x00, 0x00,
                                                              0x10, 0x0E, 0x00, 0xFF};
constexpr std::array<uint8_t, VgaState::kGraphicsRegs> kGcPlanar{0x00, 0x00, 0x00, 0x00, 0x00,
                                                                0x00, 0x05, 0x0F, 0xFF};
// Differs from the planar set only in register 5.
constexpr std::array<uint8_t, VgaState::kGraphicsRegs> kGcChained{0x00, 0x00, 0x00, 0x00, 0x00,
                                                                 0x40, 0x05, 0x0F, 0xFF};

// Derives the text grid from the pixel size by whole division, so charHeight must not be 0. For
// 640 × 350 with 14-line characters it gives 80 columns and 25 rows.
ModeInfo graphicsInfo(uint8_t mode, ScreenLayout layout, uint16_t width, uint16_t height, uint8_t charHeight,
                      uint16_t pageSize, uint8_t pages) {
  ModeInfo m;
  m.mode = mode;
  m.layout = layout;
  m.width = width;
  m.height = height;
  m.charHeight = charHeight;
  m.columns = static_cast<uint16_t>(width / 8);
  m.rows = static_cast<uint16_t>(height / charHeight);
  m.pageSize = pageSize;
  m.pages = pages;
  m.scanLines = height;
  return m;
}

}  // namespace

// Defined outside the unnamed namespaces because the header declares it extern; inside one it
// would be a different, file-local object.
const std::array<uint8_t, 16> kHerculesTextCrtc{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19,
                                                0x02, 0x0D, 0x0B, 0x0C, 0x00, 0x00, 0x00, 0x00};

namespace {

// Returns an empty optional for a mode the adapter lacks, which modeTable turns into null. The
// reference r writes straight into t, so each case fills both halves before it returns t.
std::optional<ModeTable> buildModeTable(uint8_t mode, bool ega) {
  ModeTable t;
  ModeRegisters& r = t.registers;
  switch (mode) {
    case 0x02:
    case 0x03:
      // Fields not set here keep the defaults of ModeInfo. The VGA branch relies on that for its
      // cell height and scan lines, while the EGA branch overrides both.
      t.info.mode = mode;
      t.info.pageSize = 0x1000;
      t.info.pages = 8;
      if (ega) {
        // 640 × 350 with 8 × 14 cells.
        t.info.charHeight = 14;
        t.info.scanLines = 350;
        r = {0xA3, {0x03, 0x01, 0x03, 0x00, 0x02}, kCrtcText350, attributes(kPaletteEnhanced, 0x08, 0x00), kGcText};
      } else {
        // 720 × 400 with 9 × 16 cells.
        r = {0x67, {0x03, 0x00, 0x03, 0x00, 0x02}, kCrtcText400, attributes(kPaletteEnhanced, 0x0C, 0x08), kGcText};
      }
      return t;
    case 0x0D:
      // A page must hold one plane of the screen: 320 × 200 at eight pixels a byte takes 8000
      // bytes, which fits in 2000h (8192). Eight such pages fill 64K.
      t.info = graphicsInfo(mode, ScreenLayout::Planar, 320, 200, 8, 0x2000, 8);
      r = {0x63, {0x03, 0x09, 0x0F, 0x00, 0x06}, kCrtc320x200, attributes(kPalette200, 0x01, 0x00), kGcPlanar};
      return t;
    case 0x0E:
      t.info = graphicsInfo(mode, ScreenLayout::Planar, 640, 200, 8, 0x4000, 4);
      r = {0x63, {0x03, 0x01, 0x0F, 0x00, 0x06}, kCrtc640x200, attributes(kPalette200, 0x01, 0x00), kGcPlanar};
      return t;
    case 0x10:
      t.info = graphicsInfo(mode, ScreenLayout::Planar, 640, 350, 14, 0x8000, 2);
      r = {0xA3, {0x03, 0x01, 0x0F, 0x00, 0x06}, kCrtc640x350, attributes(kPaletteEnhanced, 0x01, 0x00), kGcPlanar};
      return t;
    case 0x11:
      if (ega) return std::nullopt;
      t.info = graphicsInfo(mode, ScreenLayout::Planar, 640, 480, 16, 0xA000, 1);
      // Mode 11h is mode 12h with the monochrome palette; all its other registers are the same.
      r = {0xE3, {0x03, 0x01, 0x0F, 0x00, 0x06}, kCrtc640x480, attributes(kPaletteMono, 0x01, 0x00), kGcPlanar};
      return t;
    case 0x12:
      if (ega) return std::nullopt;
      t.info = graphicsInfo(mode, ScreenLayout::Planar, 640, 480, 16, 0xA000, 1);
      r = {0xE3, {0x03, 0x01, 0x0F, 0x00, 0x06}, kCrtc640x480, attributes(kPaletteEnhanced, 0x01, 0x00), kGcPlanar};
      return t;
    case 0x13:
      if (ega) return std::nullopt;
      // Chained pixels take a whole byte each, so the page is 320 × 200 = 64000 = FA00h bytes.
      t.info = graphicsInfo(mode, ScreenLayout::Chained, 320, 200, 8, 0xFA00, 1);
      r = {0x63, {0x03, 0x01, 0x0F, 0x00, 0x0E}, kCrtc320x200x256, attributes(kPaletteIdentity, 0x41, 0x00),
           kGcChained};
      return t;
    default: return std::nullopt;
  }
}

}  // namespace

const ModeTable* modeTable(uint8_t mode, bool ega) {
  // The tables are fixed, as in the BIOS ROM: built once, not on every
  // video call that asks for the current mode, and not copied for it.
  static const auto tables = [] {
    std::array<std::optional<ModeTable>, 512> all;
    // The counter is an int because a uint8_t would wrap to 0 before reaching 256 and the loop
    // would never end.
    for (int m = 0; m < 256; ++m) {
      all[2 * m] = buildModeTable(static_cast<uint8_t>(m), false);
      all[2 * m + 1] = buildModeTable(static_cast<uint8_t>(m), true);
    }
    return all;
  }();
  // Even slots are VGA and odd ones EGA: mode 13h (19) uses slot 38 for the VGA and 39 for the
  // EGA, which is empty.
  const auto& table = tables[2u * mode + (ega ? 1u : 0u)];
  return table ? &*table : nullptr;
}

std::array<uint8_t, 768> defaultDac(DefaultDac kind) {
  const bool twoHundredLines = kind == DefaultDac::TwoHundredLines;
  std::array<uint8_t, 768> dac{};
  const auto set = [&dac](int i, int r, int g, int b) {
    dac[3 * i] = static_cast<uint8_t>(r);
    dac[3 * i + 1] = static_cast<uint8_t>(g);
    dac[3 * i + 2] = static_cast<uint8_t>(b);
  };
  // 0-63: the colours of the 6-bit palette values. In the 350- and 400-line
  // modes a value is rgbRGB (bits 5-3 the low-intensity halves); in the
  // 200-line modes it reads as IRGB with bit 4 for intensity, and colour 6
  // is brown.
  for (int v = 0; v < 64; ++v) {
    if (twoHundredLines) {
      const int i = (v >> 4) & 1;
      int g = 42 * ((v >> 1) & 1) + 21 * i;
      // Halves the green of plain colour 6, from 42 to 21. Bits 3 and 5 are masked out as they
      // have no part in the IRGB value; bit 4 is kept in the test, so bright yellow is not
      // changed.
      if ((v & 0x17) == 0x06) g = 21;
      set(v, 42 * ((v >> 2) & 1) + 21 * i, g, 42 * (v & 1) + 21 * i);
    } else {
      set(v, 42 * ((v >> 2) & 1) + 21 * ((v >> 5) & 1), 42 * ((v >> 1) & 1) + 21 * ((v >> 4) & 1),
          42 * (v & 1) + 21 * ((v >> 3) & 1));
    }
  }
  if (kind != DefaultDac::Colours256) {
    // The 16-colour modes see the 64 entries in every block of the colour select.
    for (size_t i = 192; i < 768; ++i) dac[i] = dac[i % 192];
    return dac;
  }
  // The 256-colour default: the 16 text colours, 16 greys, then nine colour
  // wheels of 24 hues (three brightnesses × three saturations), then black.
  for (int i = 0; i < 16; ++i) {
    // Copying in place works because no source has been overwritten with another colour: v equals
    // i for colours 0-5 and 7, and is at least 16 for the rest.
    const int v = kPaletteEnhanced[static_cast<size_t>(i)];
    set(i, dac[3 * v], dac[3 * v + 1], dac[3 * v + 2]);
  }
  for (int i = 0; i < 16; ++i) {
    // Adding 7 rounds to the nearest of 63/15 steps: i = 8 gives 511 / 15 = 34, and i = 15 gives
    // exactly 63.
    const int grey = (i * 63 + 7) / 15;
    set(16 + i, grey, grey, grey);
  }
  constexpr int kBright[3] = {63, 28, 16};
  constexpr int kFloorPercent[3] = {0, 45, 70};
  // The wheels fill 9 × 24 = 216 entries, 32 to 247. Entries 248-255 are never set and stay black
  // from the initialiser of dac.
  int index = 32;
  for (int level : kBright) {
    for (int floorPercent : kFloorPercent) {
      // The weakest component of a hue; a higher floor makes paler colours. Level 28 at 45 percent
      // gives 12.
      const int low = level * floorPercent / 100;
      for (int step = 0; step < 24; ++step) {
        // Around the wheel from blue through magenta, red, yellow, green and cyan.
        const double h = step / 4.0;
        // Takes the distance from a component's own hue, on a wheel of six units. The component is
        // full within one unit of it, fades over the next and stays at low beyond. At level 63
        // with floor 0, step 1 (h = 0.25) gives red 16, green 0 and blue 63. Adding 6 keeps the
        // argument of fmod positive, since x goes down to -4.
        const auto ramp = [&](double x) {
          const double t = std::fabs(std::fmod(x + 6.0, 6.0) - 3.0);  // 3 at the hue's centre
          const double f = std::clamp(t - 1.0, 0.0, 1.0);
          return static_cast<int>(std::lround(low + (level - low) * f));
        };
        set(index++, ramp(h - 2.0), ramp(h - 4.0), ramp(h));
      }
    }
  }
  return dac;
}

}  // namespace kv9::pc
