#include "platform/bios/mouse_driver.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

constexpr uint32_t kVideoMode = 0x449;
constexpr FarPtr kBareIret{0xF000, 0xFF53};
constexpr uint16_t kButtonsReported = 2;
constexpr Nanos kHeldButtonPoll = kMillisecond;  // the longest idle wait while a button is down

int16_t toInt16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// `v` rounded down to a multiple of `cell` (a power of two, as every
// mode's cells are).
int16_t toCell(int16_t v, int16_t cell) { return static_cast<int16_t>(v & ~(cell - 1)); }

constexpr MouseSpace spaceOfMode(uint8_t mode) {
  switch (mode) {
    case 0x00:
    case 0x01:
      return MouseSpace{640, 200, 16, 8, true};
    case 0x02:
    case 0x03:
    case 0x07:
      return MouseSpace{640, 200, 8, 8, true};
    case 0x04:
    case 0x05:
    case 0x0D:
    case 0x13:
      return MouseSpace{640, 200, 2, 1, false};
    case 0x0F:
    case 0x10:
      return MouseSpace{640, 350, 1, 1, false};
    case 0x11:
    case 0x12:
      return MouseSpace{640, 480, 1, 1, false};
    default:
      return MouseSpace{640, 200, 1, 1, false};
  }
}

// Looked up at every position read (INT 33h function 3, often thousands of
// times a second): a table instead of the switch.
constexpr std::array<MouseSpace, 128> kSpaces = [] {
  std::array<MouseSpace, 128> spaces{};
  for (size_t mode = 0; mode < spaces.size(); ++mode) spaces[mode] = spaceOfMode(static_cast<uint8_t>(mode));
  return spaces;
}();

constexpr bool cellsArePowersOfTwo() {
  for (const MouseSpace& s : kSpaces) {
    if (s.cellWidth <= 0 || (s.cellWidth & (s.cellWidth - 1)) != 0) return false;
    if (s.cellHeight <= 0 || (s.cellHeight & (s.cellHeight - 1)) != 0) return false;
  }
  return true;
}
static_assert(cellsArePowersOfTwo(), "toCell rounds with a mask");

}  // namespace

const MouseSpace& mouseSpaceFor(uint8_t mode) {
  return kSpaces[mode & 0x7F];  // bit 7 of a mode number only keeps video memory
}

MouseDriver::MouseDriver(Machine& machine, Keyboard& keyboard)
    : machine_(machine), keyboard_(keyboard), state_(machine.devices().input.mouse) {
  // A child program finds the driver its parent loaded, with its state.
  if (!state_.installed) {
    state_.installed = true;
    reset();
  }
  keyboard_.setMouseSink(this);
  machine_.installService(0x33, [this](Registers& regs) { service(regs); });
}

MouseDriver::~MouseDriver() {
  keyboard_.setMouseSink(nullptr);
  machine_.setVector(0x33, kBareIret);
}

void MouseDriver::reset() {
  state_.mode = machine_.memory().read8(kVideoMode);
  const MouseSpace space = mouseSpaceFor(state_.mode);
  state_.showCount = -1;
  state_.minX = 0;
  state_.maxX = static_cast<int16_t>(space.width - 1);
  state_.minY = 0;
  state_.maxY = static_cast<int16_t>(space.height - 1);
  state_.x = static_cast<int16_t>(space.width / 2);
  state_.y = static_cast<int16_t>(space.height / 2);
  state_.log = {};
  state_.mickeysX = state_.mickeysY = 0;
  state_.mickeysPer8X = 8;
  state_.mickeysPer8Y = 16;
  state_.textCursorType = 0;
  state_.screenMask = 0x77FF;
  state_.cursorMask = 0x7700;
  ++state_.positionSerial;
}

void MouseDriver::followMode() {
  const uint8_t mode = machine_.memory().read8(kVideoMode);
  if (mode == state_.mode) return;
  state_.mode = mode;
  const MouseSpace space = mouseSpaceFor(mode);
  state_.minX = 0;
  state_.maxX = static_cast<int16_t>(space.width - 1);
  state_.minY = 0;
  state_.maxY = static_cast<int16_t>(space.height - 1);
  clampToRanges();
}

void MouseDriver::clampToRanges() {
  state_.x = std::clamp(state_.x, state_.minX, state_.maxX);
  state_.y = std::clamp(state_.y, state_.minY, state_.maxY);
}

void MouseDriver::moveTo(int32_t x, int32_t y) {
  const int16_t oldX = state_.x, oldY = state_.y;
  state_.x = toInt16(x);
  state_.y = toInt16(y);
  clampToRanges();
  // Motion counters in mickeys, at the ratio set by function 0Fh.
  const auto add = [](int32_t& counter, int32_t pixels, uint16_t per8) {
    counter = std::clamp<int32_t>(counter + pixels * per8 / 8, -(1 << 24), 1 << 24);
  };
  add(state_.mickeysX, state_.x - oldX, state_.mickeysPer8X);
  add(state_.mickeysY, state_.y - oldY, state_.mickeysPer8Y);
}

int16_t MouseDriver::reportedX() const { return toCell(state_.x, mouseSpaceFor(state_.mode).cellWidth); }
int16_t MouseDriver::reportedY() const { return toCell(state_.y, mouseSpaceFor(state_.mode).cellHeight); }

void MouseDriver::mouseEvent(const HostInputEvent& event) {
  followMode();
  const MouseSpace space = mouseSpaceFor(state_.mode);
  switch (event.kind) {
    case HostEventKind::MouseMoveScreen: {
      const int64_t fx = std::clamp<int32_t>(event.x, 0, kScreenFractionOne - 1);
      const int64_t fy = std::clamp<int32_t>(event.y, 0, kScreenFractionOne - 1);
      moveTo(static_cast<int32_t>(fx * space.width / kScreenFractionOne),
             static_cast<int32_t>(fy * space.height / kScreenFractionOne));
      break;
    }
    case HostEventKind::MouseMoveDriver:
      moveTo(event.x, event.y);
      break;
    case HostEventKind::MouseButton: {
      if (event.button > 2) break;
      const auto bit = static_cast<uint16_t>(1u << event.button);
      const bool wasDown = (state_.buttons & bit) != 0;
      if (wasDown == event.pressed) break;
      MouseButtonLog& log = state_.log[event.button];
      if (event.pressed) {
        state_.buttons |= bit;
        if (log.presses < UINT16_MAX) ++log.presses;
        log.pressX = reportedX();
        log.pressY = reportedY();
      } else {
        state_.buttons = static_cast<uint16_t>(state_.buttons & ~bit);
        if (log.releases < UINT16_MAX) ++log.releases;
        log.releaseX = reportedX();
        log.releaseY = reportedY();
      }
      break;
    }
    default:
      break;
  }
}

void MouseDriver::service(Registers& regs) {
  followMode();
  const auto setRange = [&](int16_t& lo, int16_t& hi) {
    auto a = static_cast<int16_t>(regs.cx);
    auto b = static_cast<int16_t>(regs.dx);
    if (a > b) std::swap(a, b);
    lo = a;
    hi = b;
    clampToRanges();
  };
  switch (regs.ax) {
    case 0x00:
    case 0x21:
      reset();
      regs.ax = 0xFFFF;
      regs.bx = kButtonsReported;
      break;
    case 0x01:
      if (state_.showCount < 0) ++state_.showCount;
      break;
    case 0x02:
      if (state_.showCount > INT16_MIN) --state_.showCount;
      break;
    case 0x03:
      regs.bx = state_.buttons;
      regs.cx = static_cast<uint16_t>(reportedX());
      regs.dx = static_cast<uint16_t>(reportedY());
      // While a button is held, a polling program's waits stay short: a loop
      // that reads the mouse several times over sees the click at every read
      // for as long as it is held, as on the hardware, and not only at the
      // first two before the wait runs on to the release.
      machine_.polled(PollKind::Mouse, regs.bx | (uint64_t{regs.cx} << 16) | (uint64_t{regs.dx} << 32),
                      state_.buttons != 0 ? machine_.now() + kHeldButtonPoll : kNever);
      break;
    case 0x04:
      state_.x = static_cast<int16_t>(regs.cx);
      state_.y = static_cast<int16_t>(regs.dx);
      clampToRanges();
      ++state_.positionSerial;
      break;
    case 0x05:
    case 0x06: {
      const bool presses = regs.ax == 0x05;
      const uint16_t button = regs.bx;
      regs.ax = state_.buttons;
      if (button > 2) {
        regs.bx = regs.cx = regs.dx = 0;
        break;
      }
      // The count since the last call, and where the last press (release) happened.
      MouseButtonLog& log = state_.log[button];
      regs.bx = presses ? log.presses : log.releases;
      regs.cx = static_cast<uint16_t>(presses ? log.pressX : log.releaseX);
      regs.dx = static_cast<uint16_t>(presses ? log.pressY : log.releaseY);
      (presses ? log.presses : log.releases) = 0;
      break;
    }
    case 0x07:
      setRange(state_.minX, state_.maxX);
      break;
    case 0x08:
      setRange(state_.minY, state_.maxY);
      break;
    case 0x0A:
      state_.textCursorType = regs.bx == 0 ? 0 : 1;
      state_.screenMask = regs.cx;
      state_.cursorMask = regs.dx;
      break;
    case 0x0B:
      regs.cx = static_cast<uint16_t>(toInt16(state_.mickeysX));
      regs.dx = static_cast<uint16_t>(toInt16(state_.mickeysY));
      state_.mickeysX = state_.mickeysY = 0;
      break;
    case 0x0F:
      state_.mickeysPer8X = std::clamp<uint16_t>(regs.cx, 1, 0x7FFF);
      state_.mickeysPer8Y = std::clamp<uint16_t>(regs.dx, 1, 0x7FFF);
      break;
    default:
      break;  // not a function of this driver: registers unchanged
  }
}

}  // namespace kv9::pc
