// The characters of a text screen as UTF-8 rows, for tests and logs.
#include <algorithm>

#include "platform/cp437/cp437.h"
#include "platform/host/render.h"
#include "platform/host/render_vga.h"

namespace kv9::host {

// Reads the same cells as the text renderers but ignores attributes, so blinking or
// blank-attribute characters still appear in the result.
std::vector<std::string> textRows(const pc::VgaState& vga, const pc::HerculesState& hercules,
                                  pc::VideoAdapter adapter) {
  std::vector<std::string> rows;
  if (adapter == pc::VideoAdapter::Hercules) {
    if (hercules.modeControl & 0x02) return rows;
    // Start address, size limits and the 16384-cell wrap match renderText, so the rows line up
    // with the picture.
    const uint32_t start = (uint32_t{hercules.crtc[0x0C]} << 8) | hercules.crtc[0x0D];
    const int columns = std::clamp<int>(hercules.crtc[1], 1, 90);
    const int count = std::clamp<int>(hercules.crtc[6], 1, 25);
    for (int row = 0; row < count; ++row) {
      std::string bytes;
      for (int col = 0; col < columns; ++col)
        bytes += static_cast<char>(hercules.memory[2 * ((start + static_cast<uint32_t>(row * columns + col)) & 0x3FFF)]);
      rows.push_back(cp437::toUtf8(bytes));
    }
    return rows;
  }
  const VgaGeometry g = vgaGeometry(vga);
  if (!g.text) return rows;
  // Counts rows that are complete at the bottom: 400 lines of 16-line cells give 25, and a preset
  // row scan of 8 still gives 25, leaving out the partly shown last row.
  const int count = (frameSize(g).height + g.presetRowScan) / g.cellHeight;
  for (int row = 0; row < count; ++row) {
    std::string bytes;
    const uint32_t rowCounter = g.start + static_cast<uint32_t>(row) * g.rowAdvance;
    for (int col = 0; col < g.charClocks; ++col)
      bytes += static_cast<char>(vga.planes[0][planeAddress(g, rowCounter + static_cast<uint32_t>(col))]);
    rows.push_back(cp437::toUtf8(bytes));
  }
  return rows;
}

}  // namespace kv9::host
