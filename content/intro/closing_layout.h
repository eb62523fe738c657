#pragma once
// Where the closing scene's glyphs fly over kv9demo.end: in along the top
// (reference point on row 10), once round the ellipse of half-axes 105 × 90
// about (160, 100), out along the top again. A glyph turned about its
// reference point reaches at most 10 pixels from it. The glyphs are drawn
// in colour 2 and erased to colour 0, so the picture is colour 0 there.

namespace kv9::content::intro::closing {

inline constexpr double kCentreX = 160, kCentreY = 100, kRadiusX = 105, kRadiusY = 90;
inline constexpr int kEntryRow = 10;
inline constexpr double kGlyphReach = 11;
inline constexpr int kGlyphColour = 2, kErase = 0;

}  // namespace kv9::content::intro::closing
