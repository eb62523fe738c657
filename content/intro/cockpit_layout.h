#pragma once
// Where the starfield scene draws into kv9demo.001, and so what the cockpit
// picture must hold there (screen coordinates, corners inclusive).

namespace kv9::content::intro::cockpit {

// The starfield projects stars into rows 20-100 across the whole width and
// draws them only on colour-15 pixels: the canopy's panes of space.
inline constexpr int kWindowTop = 20, kWindowBottom = 100;
inline constexpr int kSpace = 15;
inline constexpr int kStar = 159;

// The lamp at (159, 10) turns pure green at warp speed: its colour index is
// used by the lamp alone.
inline constexpr int kGlowX = 159, kGlowY = 10;

// The monitor where the block picture kv9demo.bra (81×71) is shown.
inline constexpr int kMonitorX1 = 230, kMonitorY1 = 100, kMonitorX2 = 310, kMonitorY2 = 170;

// The navigation scope: the vector box turns in (100, 40)-(185, 107) and
// its lines (colour 14 while it turns, then 159) show only over colours 14
// and 159, so the scope's screen is those two dithered half and half: a line
// of either colour shows on it. The remarks "Was, keine Vektore?" (at
// (110, 50), colour 10, then 159) and "Aaah, scho bessr!" (at (115, 50),
// colour 159) are drawn into it: the screen reaches to column 224.
inline constexpr int kBoxX1 = 100, kBoxY1 = 40, kBoxX2 = 185, kBoxY2 = 107;
inline constexpr int kScopeX2 = 224;
inline constexpr int kBoxLine = 14;
inline constexpr int kRemark = 10;

}  // namespace kv9::content::intro::cockpit
