// Start-up and shut-down, colours and pages of the graphics library.
#include "platform/graph/graph.h"

#include <optional>

#include "platform/graph/graph_state.h"
#include "platform/pc.h"

namespace kv9::graph {
namespace detail {

GraphState& state() {
  static GraphState s;
  return s;
}

bool ready() {
  GraphState& s = state();
  if (!s.initialised) s.error = kNoInitGraph;
  return s.initialised;
}

}  // namespace detail

using detail::state;

namespace {

enum class Adapter : uint8_t { None, Ega, Vga };

// What the driver's detection finds: the display combination call answers
// on a VGA only, the EGA information call on an EGA as well.
Adapter detectAdapter() {
  pc::Registers r;
  r.ax = 0x1A00;
  pc::intr(0x10, r);
  if (r.al() == 0x1A && (r.bl() == 0x07 || r.bl() == 0x08)) return Adapter::Vga;
  r = {};
  r.ax = 0x1200;
  r.bx = 0x0010;
  pc::intr(0x10, r);
  return r.bl() != 0x10 ? Adapter::Ega : Adapter::None;
}

struct DriverMode {
  uint8_t biosMode;
  int width, height;
};

std::optional<DriverMode> driverMode(int driver, int mode) {
  if (mode == 0) return DriverMode{0x0E, 640, 200};
  if (mode == 1) return DriverMode{0x10, 640, 350};
  if (mode == 2 && driver == kVga) return DriverMode{0x12, 640, 480};
  return std::nullopt;
}

uint8_t currentBiosMode() {
  pc::Registers r;
  r.ax = 0x0F00;
  pc::intr(0x10, r);
  return r.al() & 0x7F;
}

bool isTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }

void setBiosMode(uint8_t mode) {
  pc::Registers r;
  r.ax = mode;
  pc::intr(0x10, r);
}

// The settings every start-up begins with.
void graphDefaults(detail::GraphState& s) {
  s.activePage = s.visualPage = 0;
  s.colour = 15;
  s.fill = {kSolidFill, 15};
  s.fillPattern = detail::standardPattern(kSolidFill);
  s.writeMode = kCopyPut;
  s.text = {};
}

}  // namespace

int registerBuiltinDriver() {
  state().driverRegistered = true;
  return kVga;
}

void initGraph(int& driver, int& mode, std::string_view /*path*/) {
  detail::GraphState& s = state();
  s.error = kOk;
  const Adapter adapter = detectAdapter();
  if (driver == kDetect) {
    if (adapter == Adapter::None) {
      s.error = kNotDetected;
      return;
    }
    driver = adapter == Adapter::Vga ? kVga : kEga;
    mode = adapter == Adapter::Vga ? kVgaHi : kEgaHi;
  }
  if (driver < 1 || driver > 10) {
    s.error = kInvalidDriver;
    return;
  }
  // Only the built-in driver, once registered, needs no file; driver files
  // are never found.
  if (!s.driverRegistered || (driver != kVga && driver != kEga)) {
    s.error = kFileNotFound;
    return;
  }
  if (adapter == Adapter::None || (driver == kVga && adapter != Adapter::Vga)) {
    s.error = kNotDetected;
    return;
  }
  const std::optional<DriverMode> m = driverMode(driver, mode);
  if (!m) {
    s.error = kInvalidMode;
    return;
  }
  // A start-up from graphics keeps the text mode noted the first time.
  if (const uint8_t current = currentBiosMode(); isTextMode(current)) s.textModeAtStart = current;
  setBiosMode(m->biosMode);
  s.width = m->width;
  s.height = m->height;
  s.pageSize = static_cast<uint32_t>(m->width / 8) * static_cast<uint32_t>(m->height);
  s.initialised = true;
  graphDefaults(s);
}

int graphResult() {
  const int code = state().error;
  state().error = kOk;
  return code;
}

void closeGraph() {
  detail::GraphState& s = state();
  if (!s.initialised) return;
  setBiosMode(s.textModeAtStart);
  s.initialised = false;
}

int getMaxX() { return state().width - 1; }
int getMaxY() { return state().height - 1; }

void setColor(int colour) { state().colour = colour & 0x0F; }
int getColor() { return state().colour; }
int getMaxColor() { return 15; }
int getBkColor() { return 0; }

void setActivePage(int page) {
  if (!detail::ready()) return;
  if (page < 0 || page > 255) {
    state().error = kError;
    return;
  }
  state().activePage = page;
}

void setVisualPage(int page) {
  if (!detail::ready()) return;
  detail::GraphState& s = state();
  if (page < 0 || page > 255) {
    s.error = kError;
    return;
  }
  s.visualPage = page;
  // The CRT controller counts bytes in the planar modes.
  const uint32_t start = (static_cast<uint32_t>(page) * s.pageSize) & 0xFFFF;
  pc::portOutWord(0x3D4, pc::Registers::word(static_cast<uint8_t>(start >> 8), 0x0C));
  pc::portOutWord(0x3D4, pc::Registers::word(static_cast<uint8_t>(start & 0xFF), 0x0D));
}

int getActivePage() { return state().activePage; }
int getVisualPage() { return state().visualPage; }

}  // namespace kv9::graph
