#pragma once
// The intro's pictures, each painted as the screen shows it (the ILBM loader
// never writes screen row 0, so it stays black).

#include "content/intro/data_files.h"
#include "content/pictures/canvas.h"

namespace kv9::content::intro {

// kv9demo.000, scene 1: colour 0 wherever the drifting stars (colour 15)
// should show; the picture in other colours in front of them.
pictures::Canvas paintStarLayerPicture();

// kv9demo.001, scene 3: the cockpit. Its layout, which the starfield, the
// glow lamp, the block picture and the vector box rely on, is in
// cockpit_layout.h.
pictures::Canvas paintCockpitPicture();
// kv9demo.bra: the monitor picture shown in the cockpit, in its palette.
pictures::Canvas paintMonitorBlock(const pictures::Palette& cockpitPalette);

// kv9demo.rvx, scene 4: the group picture over the scroller band.
pictures::Canvas paintGreetingsPicture();

// kv9demo.end, scene 5: mostly colour 0 along the glyphs' path, colour 2 bright.
pictures::Canvas paintClosingPicture();

// sprites.dat: ship, shot, explosions, in the shooter's palette.
SpriteSet paintSprites();

}  // namespace kv9::content::intro
