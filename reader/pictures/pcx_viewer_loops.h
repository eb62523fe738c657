#pragma once
// The line loops of the four paths. Each first cuts the picture's height
// (Ymax − Ymin) to what its screen takes.

namespace kv9::reader::pcx_viewer {

void Vga256Loop();
void PlanarLoop();
void Hercules256Loop();
void Hercules16Loop();

}  // namespace kv9::reader::pcx_viewer
