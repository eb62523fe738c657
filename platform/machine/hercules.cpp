/*
 * Emulates the card's ports, raster timing and memory window on a state block owned elsewhere. The
 * raster is not stepped: each status read derives the beam's position from machine time and the
 * anchor. Memory accesses are first clipped to the range the configuration register currently
 * decodes, one page or two, and what falls outside reads as FFh or is dropped.
 */
#include "platform/machine/hercules.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

constexpr Nanos kLinePeriod = 54'253;  // 1 / 18.432 kHz
// Multiplying before dividing keeps the fraction in integer arithmetic: 44,288 ns of the line are
// active and 9,965 ns are retrace.
constexpr Nanos kLineActive = kLinePeriod * 720 / 882;
constexpr int kTotalLines = 370;
constexpr int kRetraceStart = 352;
constexpr int kRetraceEnd = 368;
// The header spells out the same product with its own numbers; this keeps the two in step.
static_assert(kHerculesFramePeriod == kLinePeriod * kTotalLines);

}  // namespace

HerculesRaster herculesRaster(Nanos anchor, Nanos now) {
  HerculesRaster r;
  Nanos since = now - anchor;
  // A time before the anchor counts as the start of frame 0, which keeps the divisions below from
  // going negative.
  if (since < 0) since = 0;
  r.frame = since / kHerculesFramePeriod;
  const Nanos frameStart = anchor + r.frame * kHerculesFramePeriod;
  const Nanos inFrame = since % kHerculesFramePeriod;
  const int line = static_cast<int>(inFrame / kLinePeriod);
  const Nanos lineStart = frameStart + line * kLinePeriod;
  r.horizontalRetrace = inFrame % kLinePeriod >= kLineActive;
  r.verticalRetrace = line >= kRetraceStart && line < kRetraceEnd;
  // Vertical retrace starts and ends on line boundaries, so the next horizontal edge is never
  // later than the next vertical one.
  r.nextChange = r.horizontalRetrace ? lineStart + kLinePeriod : lineStart + kLineActive;
  return r;
}

Hercules::Hercules(Machine& machine, HerculesState& state) : machine_(machine), s_(state) {
  machine_.ports().map(0x3B0, 0x3BF, this);
  machine_.memory().setVideoWindow(this);
}

// Withdraws both registrations because they refer to this object; the state block is left as it
// is.
Hercules::~Hercules() {
  machine_.ports().unmap(this);
  machine_.memory().setVideoWindow(nullptr);
}

uint8_t Hercules::in(uint16_t port) {
  // The 6845's index and data ports repeat at every even/odd address 3B0h-3B7h.
  if (port <= 0x3B7) {
    if ((port & 1) == 0) return 0xFF;  // the index register is write-only
    // The range also keeps the index inside the 18-entry array, since crtcIndex can hold up to 31.
    return s_.crtcIndex >= 0x0C && s_.crtcIndex <= 0x11 ? s_.crtc[s_.crtcIndex] : 0x00;
  }
  if (port == 0x3BA) {
    const HerculesRaster r = herculesRaster(s_.timingAnchor, machine_.now());
    // Bit 7 is low during vertical retrace, bit 0 high during horizontal retrace.
    const uint8_t value = static_cast<uint8_t>((r.verticalRetrace ? 0x00 : 0x80) | (r.horizontalRetrace ? 0x01 : 0));
    // Passes on the time of the next edge, before which another read would give the same byte.
    machine_.polled(PollKind::Status, value, r.nextChange);
    return value;
  }
  return 0xFF;  // 3B8h and 3BFh are write-only
}

void Hercules::out(uint16_t port, uint8_t value) {
  if (port <= 0x3B7) {
    if ((port & 1) == 0) s_.crtcIndex = value & 0x1F;
    else if (s_.crtcIndex < HerculesState::kCrtcRegs) s_.crtc[s_.crtcIndex] = value;
    return;
  }
  if (port == 0x3B8) {
    // Graphics and page 1 take effect only as far as the configuration allows them.
    uint8_t mode = value;
    // The filter runs only when 3B8h is written, so a later change of 3BFh leaves the stored mode
    // alone. With configuration 01h, writing 8Ah stores 0Ah: graphics stays, page 1 is dropped.
    if (!(s_.configuration & hercules::kAllowGraphics)) mode &= static_cast<uint8_t>(~hercules::kGraphics);
    if (!(s_.configuration & hercules::kEnablePage1)) mode &= static_cast<uint8_t>(~hercules::kPage1);
    s_.modeControl = mode;
  } else if (port == 0x3BF) {
    s_.configuration = value & 0x03;
  }
}

bool Hercules::decode(uint32_t linear, uint32_t& offset) const {
  if (linear < 0xB0000 || linear >= 0xC0000) return false;
  offset = linear - 0xB0000;
  // Without the second page enabled the card leaves B8000h to a colour card.
  return offset < 0x8000 || (s_.configuration & hercules::kEnablePage1);
}

uint8_t Hercules::read(uint32_t linear) {
  uint32_t offset = 0;
  return decode(linear, offset) ? s_.memory[offset] : 0xFF;
}

void Hercules::write(uint32_t linear, uint8_t value) {
  uint32_t offset = 0;
  if (!decode(linear, offset)) return;
  machine_.noteActivity();
  s_.memory[offset] = value;
}

// The card's memory is plain bytes: blocks are copies of the decoded part.
Hercules::DecodedRun Hercules::decodeRun(uint32_t linear, uint32_t count) const {
  // Intersects the block with the decoded range. For 32 bytes at AFFF0h the result is skip 16,
  // offset 0, length 16.
  const uint32_t size = (s_.configuration & hercules::kEnablePage1) ? 0x10000 : 0x8000;
  const uint32_t first = std::max<uint32_t>(linear, 0xB0000);
  const uint32_t end = std::min<uint32_t>(linear + count, 0xB0000 + size);
  // Must come before the subtractions, which are unsigned and would wrap when nothing overlaps.
  if (first >= end) return DecodedRun{};
  return DecodedRun{first - linear, first - 0xB0000, end - first};
}

void Hercules::writeBlock(uint32_t linear, std::span<const uint8_t> bytes) {
  const DecodedRun run = decodeRun(linear, static_cast<uint32_t>(bytes.size()));
  if (run.length == 0) return;
  machine_.noteActivity();
  std::memcpy(s_.memory.data() + run.offset, bytes.data() + run.skip, run.length);
}

void Hercules::readBlock(uint32_t linear, std::span<uint8_t> bytes) {
  const DecodedRun run = decodeRun(linear, static_cast<uint32_t>(bytes.size()));
  // Filling first gives the undecoded bytes the FFh that read() returns for them; the copy then
  // covers the rest.
  std::fill(bytes.begin(), bytes.end(), uint8_t{0xFF});
  if (run.length > 0) std::memcpy(bytes.data() + run.skip, s_.memory.data() + run.offset, run.length);
}

void Hercules::fillBlock(uint32_t linear, uint32_t count, uint8_t value) {
  const DecodedRun run = decodeRun(linear, count);
  if (run.length == 0) return;
  machine_.noteActivity();
  std::memset(s_.memory.data() + run.offset, value, run.length);
}

void Hercules::moveBlock(uint32_t to, uint32_t from, uint32_t count) {
  const DecodedRun source = decodeRun(from, count);
  const DecodedRun target = decodeRun(to, count);
  // The direct move needs both ranges decoded in full, as clipping could shorten them differently.
  // Other cases go to the base class.
  if (count == 0 || source.length != count || target.length != count) {
    MemoryWindow::moveBlock(to, from, count);
    return;
  }
  machine_.noteActivity();
  // The ranges may overlap, as when text scrolls up one 160-byte row, so memcpy would not do.
  std::memmove(s_.memory.data() + target.offset, s_.memory.data() + source.offset, count);
}

}  // namespace kv9::pc
