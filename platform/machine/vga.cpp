#include "platform/machine/vga.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/machine/vga_timing.h"

namespace kv9::pc {
namespace {

constexpr uint8_t rotateRight(uint8_t v, int n) {
  n &= 7;
  return n == 0 ? v : static_cast<uint8_t>((v >> n) | (v << (8 - n)));
}

// The graphics controller's logical function (GC 3 bits 3-4).
constexpr uint8_t combine(uint8_t data, uint8_t latch, int function) {
  switch (function & 3) {
    case 1: return data & latch;
    case 2: return data | latch;
    case 3: return data ^ latch;
    default: return data;
  }
}

// Input status 1.
constexpr uint8_t kStatusDisplayDisabled = 0x01;
constexpr uint8_t kStatusRetrace = 0x08;

}  // namespace

Vga::Vga(Machine& machine, VgaState& state, bool withDac) : machine_(machine), s_(state), withDac_(withDac) {
  PortBus& ports = machine_.ports();
  ports.map(0x3B4, 0x3B5, this);
  ports.map(0x3BA, 0x3BA, this);
  ports.map(0x3C0, 0x3CF, this);
  ports.map(0x3D4, 0x3D5, this);
  ports.map(0x3DA, 0x3DA, this);
  machine_.memory().setVideoWindow(this);
}

Vga::~Vga() {
  machine_.ports().unmap(this);
  machine_.memory().setVideoWindow(nullptr);
}

// --- ports ------------------------------------------------------------------

uint8_t Vga::in(uint16_t port) {
  // The CRTC and status ports answer at 3Bxh or 3Dxh as misc output bit 0 selects.
  if ((port >= 0x3B0 && port <= 0x3BF && !monoAddressing()) || (port >= 0x3D0 && port <= 0x3DF && monoAddressing()))
    return 0xFF;
  if (!withDac_ && port >= 0x3C6 && port <= 0x3C9) return 0xFF;
  switch (port) {
    case 0x3C0: return s_.attributeIndex;
    case 0x3C1: {
      const uint8_t i = s_.attributeIndex & 0x1F;
      return i < VgaState::kAttributeRegs ? s_.attribute[i] : 0xFF;
    }
    case 0x3C2: return 0x00;  // input status 0: no retrace interrupt pending
    case 0x3C3: return 0x01;  // the adapter is enabled
    case 0x3C4: return s_.sequencerIndex;
    case 0x3C5: return s_.sequencerIndex < VgaState::kSequencerRegs ? s_.sequencer[s_.sequencerIndex] : 0xFF;
    case 0x3C6: return s_.pelMask;
    case 0x3C7: return s_.dacReading ? 0x03 : 0x00;
    case 0x3C8: return s_.dacWriteIndex;
    case 0x3C9: {
      const uint8_t v = s_.dac[s_.dacReadIndex * 3u + s_.dacReadComponent];
      if (++s_.dacReadComponent == 3) {
        s_.dacReadComponent = 0;
        ++s_.dacReadIndex;
      }
      return v;
    }
    case 0x3CA: return s_.featureControl;
    case 0x3CC: return s_.miscOutput;
    case 0x3CE: return s_.graphicsIndex;
    case 0x3CF: return s_.graphicsIndex < VgaState::kGraphicsRegs ? s_.graphics[s_.graphicsIndex] : 0xFF;
    case 0x3B4:
    case 0x3D4: return s_.crtcIndex;
    case 0x3B5:
    case 0x3D5: return s_.crtcIndex < VgaState::kCrtcRegs ? s_.crtc[s_.crtcIndex] : 0xFF;
    case 0x3BA:
    case 0x3DA: return readStatus();
    default: return 0xFF;
  }
}

void Vga::out(uint16_t port, uint8_t value) {
  if ((port >= 0x3B0 && port <= 0x3BF && !monoAddressing()) || (port >= 0x3D0 && port <= 0x3DF && monoAddressing()))
    return;
  if (!withDac_ && port >= 0x3C6 && port <= 0x3C9) return;
  switch (port) {
    case 0x3C0: writeAttribute(value); break;
    case 0x3C2: s_.miscOutput = value; break;
    case 0x3C4: s_.sequencerIndex = value & 0x07; break;
    case 0x3C5:
      if (s_.sequencerIndex < VgaState::kSequencerRegs) s_.sequencer[s_.sequencerIndex] = value;
      break;
    case 0x3C6: s_.pelMask = value; break;
    case 0x3C7:
      s_.dacReadIndex = value;
      s_.dacReadComponent = 0;
      s_.dacReading = true;
      break;
    case 0x3C8:
      s_.dacWriteIndex = value;
      s_.dacWriteComponent = 0;
      s_.dacReading = false;
      break;
    case 0x3C9:
      // The DAC keeps six bits per component.
      s_.dac[s_.dacWriteIndex * 3u + s_.dacWriteComponent] = value & 0x3F;
      if (++s_.dacWriteComponent == 3) {
        s_.dacWriteComponent = 0;
        ++s_.dacWriteIndex;
      }
      break;
    case 0x3CE: s_.graphicsIndex = value & 0x0F; break;
    case 0x3CF:
      if (s_.graphicsIndex < VgaState::kGraphicsRegs) s_.graphics[s_.graphicsIndex] = value;
      break;
    case 0x3B4:
    case 0x3D4: s_.crtcIndex = value & 0x1F; break;
    case 0x3B5:
    case 0x3D5: writeCrtc(value); break;
    case 0x3BA:
    case 0x3DA: s_.featureControl = value; break;
    default: break;
  }
}

void Vga::writeAttribute(uint8_t value) {
  if (!s_.attributeFlipFlop) {
    s_.attributeIndex = value & 0x3F;
  } else {
    const uint8_t i = s_.attributeIndex & 0x1F;
    if (i < VgaState::kAttributeRegs) s_.attribute[i] = value;
  }
  s_.attributeFlipFlop = !s_.attributeFlipFlop;
}

void Vga::writeCrtc(uint8_t value) {
  const uint8_t i = s_.crtcIndex;
  if (i >= VgaState::kCrtcRegs) return;
  // CRTC 11h bit 7 protects registers 0-7, all but the line compare bit of 07h.
  if ((s_.crtc[crtc::kVerticalRetraceEnd] & 0x80) && i <= 7) {
    if (i == crtc::kOverflow) s_.crtc[i] = static_cast<uint8_t>((s_.crtc[i] & ~0x10) | (value & 0x10));
    return;
  }
  s_.crtc[i] = value;
}

// Input status 1: bit 0 while the display is blanked, bit 3 during vertical
// retrace. Reading it also makes the next 3C0h write an index.
namespace {
uint8_t statusValue(const RasterPosition& p) {
  return static_cast<uint8_t>((p.displayDisabled ? kStatusDisplayDisabled : 0) | (p.verticalRetrace ? kStatusRetrace : 0));
}
}  // namespace

uint8_t Vga::readStatus() {
  s_.attributeFlipFlop = false;
  const RasterPosition p = rasterPosition(vgaTiming(s_), s_.timingAnchor, machine_.now());
  const uint8_t value = statusValue(p);
  machine_.polled(PollKind::Status, value, p.nextChange);
  return value;
}

Nanos Vga::whenBitsDiffer(uint16_t port, uint8_t mask, uint8_t bits, Nanos now) const {
  // Only the retrace bit alone: the display-disabled bit changes every few
  // microseconds, and a port the CRTC does not decode has no raster.
  if (mask != kStatusRetrace || port != (monoAddressing() ? 0x3BA : 0x3DA)) return now;
  const RasterTiming timing = vgaTiming(s_);
  const RasterPosition p = rasterPosition(timing, s_.timingAnchor, now);
  if ((p.verticalRetrace ? kStatusRetrace : 0) != bits) return now;
  return nextRetraceEdge(timing, s_.timingAnchor, now);
}

std::optional<PortDevice::StatusChange> Vga::lastPolledChange(uint16_t port, Nanos now, Nanos limit,
                                                              Nanos readCost) const {
  if (port != (monoAddressing() ? 0x3BA : 0x3DA)) return std::nullopt;
  const RasterTiming timing = vgaTiming(s_);
  std::optional<StatusChange> last;
  // At most a frame or so of half lines before a timer tick or a key.
  for (Nanos t = now;;) {
    const RasterPosition p = rasterPosition(timing, s_.timingAnchor, t);
    // Both reads after a change must see its value.
    if (p.nextChange <= t + readCost || p.nextChange >= limit) return last;
    last = StatusChange{p.nextChange, statusValue(p)};
    t = p.nextChange;
  }
}

// --- memory -----------------------------------------------------------------

bool Vga::decode(uint32_t linear, uint32_t& offset) const {
  // GC 6 bits 2-3: A0000h 128K, A0000h 64K, B0000h 32K, B8000h 32K.
  static constexpr uint32_t kBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
  static constexpr uint32_t kSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};
  const unsigned map = (s_.graphics[gc::kMisc] >> 2) & 3u;
  offset = linear - kBase[map];
  return offset < kSize[map];
}

uint8_t Vga::read(uint32_t linear) {
  uint32_t offset = 0;
  return decode(linear, offset) ? readAt(offset) : 0xFF;
}

uint8_t Vga::readAt(uint32_t offset) {
  const uint8_t memoryMode = s_.sequencer[seq::kMemoryMode];
  const uint8_t mode = s_.graphics[gc::kMode];
  uint32_t address = offset;
  int plane = s_.graphics[gc::kReadMap] & 3;
  if (memoryMode & 0x08) {  // chain 4: the low two address bits pick the plane
    plane = static_cast<int>(offset & 3);
    address = offset & ~3u;
  } else if (mode & 0x10) {  // host odd/even: even bytes in plane 0 (2), odd in 1 (3)
    plane = (plane & 2) | static_cast<int>(offset & 1);
    address = offset & ~1u;
  }
  address &= VgaState::kPlaneSize - 1;
  for (int p = 0; p < 4; ++p) s_.latch[p] = s_.planes[p][address];

  if ((mode & 0x08) == 0) return s_.latch[plane];
  // Read mode 1: a 1 for each pixel whose colour matches the compare value
  // in the planes that take part.
  const uint8_t compare = s_.graphics[gc::kColourCompare];
  const uint8_t care = s_.graphics[gc::kColourDontCare];
  uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if (!(care & (1 << p))) continue;
    const uint8_t want = (compare & (1 << p)) ? 0xFF : 0x00;
    result &= static_cast<uint8_t>(~(s_.latch[p] ^ want));
  }
  return result;
}

void Vga::write(uint32_t linear, uint8_t value) {
  uint32_t offset = 0;
  if (!decode(linear, offset)) return;
  machine_.noteActivity();
  writeAt(offset, value);
}

bool Vga::plainWrites() const {
  const auto& g = s_.graphics;
  return (g[gc::kMode] & 3) == 0 && (g[gc::kEnableSetReset] & 0x0F) == 0 && (g[gc::kRotate] & 0x1F) == 0 &&
         g[gc::kBitMask] == 0xFF;
}

void Vga::writeAt(uint32_t offset, uint8_t value) {
  const uint8_t memoryMode = s_.sequencer[seq::kMemoryMode];
  uint8_t planes = s_.sequencer[seq::kMapMask] & 0x0F;
  uint32_t address = offset;
  if (memoryMode & 0x08) {
    planes &= static_cast<uint8_t>(1u << (offset & 3));
    address = offset & ~3u;
  } else if ((memoryMode & 0x04) == 0) {  // odd/even
    planes &= (offset & 1) ? 0x0A : 0x05;
    address = offset & ~1u;
  }
  address &= VgaState::kPlaneSize - 1;

  // The common case of planar and chained drawing: plain bytes into the planes.
  if (plainWrites()) {
    if (planes & 1) s_.planes[0][address] = value;
    if (planes & 2) s_.planes[1][address] = value;
    if (planes & 4) s_.planes[2][address] = value;
    if (planes & 8) s_.planes[3][address] = value;
    return;
  }
  writeThroughLogic(address, planes, value);
}

// --- memory in blocks -------------------------------------------------------
// Each block form gives what the byte accesses in turn would give; the fast
// paths cover the register states pictures are copied in, everything else
// goes through readAt/writeAt byte by byte. Bytes outside the decoded window
// are neither written nor read (a read gives FFh), as for single bytes.

namespace {

constexpr uint32_t kPlaneMask = VgaState::kPlaneSize - 1;

// Chain 4 keeps byte x of the 64 KiB window in plane x mod 4 at address x
// rounded down to a multiple of four.
inline uint8_t& chainedByte(VgaState& s, uint32_t offset) {
  return s.planes[offset & 3][offset & ~3u & kPlaneMask];
}

// Whether `count` bytes from each of two window offsets lie in the same
// 64 KiB of plane addresses without running past its end: then plane
// addresses keep the order and the overlap of the CPU addresses.
constexpr bool sameUnwrappedPlaneRange(uint32_t a, uint32_t b, uint32_t count) {
  return (a >> 16) == (b >> 16) && (a & kPlaneMask) + count <= VgaState::kPlaneSize &&
         (b & kPlaneMask) + count <= VgaState::kPlaneSize;
}

}  // namespace

Vga::DecodedRun Vga::decodeRun(uint32_t linear, uint32_t count) const {
  static constexpr uint32_t kBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
  static constexpr uint32_t kSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};
  const unsigned map = (s_.graphics[gc::kMisc] >> 2) & 3u;
  const uint32_t first = std::max(linear, kBase[map]);
  const uint32_t end = std::min(linear + count, kBase[map] + kSize[map]);
  if (first >= end) return DecodedRun{};
  return DecodedRun{first - linear, first - kBase[map], end - first};
}

template <typename ByteAt>
void Vga::writeRun(uint32_t offset, uint32_t count, ByteAt byteAt) {
  const uint8_t memoryMode = s_.sequencer[seq::kMemoryMode];
  const uint8_t mapMask = s_.sequencer[seq::kMapMask] & 0x0F;
  if (plainWrites() && (memoryMode & 0x08)) {
    // Mode 13h: four pixels in a row are one address in the four planes.
    uint32_t i = 0;
    for (; i < count && ((offset + i) & 3) != 0; ++i)
      if (mapMask & (1u << ((offset + i) & 3))) chainedByte(s_, offset + i) = byteAt(i);
    if (mapMask == 0x0F) {
      for (; i + 4 <= count; i += 4) {
        const uint32_t address = (offset + i) & kPlaneMask;
        s_.planes[0][address] = byteAt(i);
        s_.planes[1][address] = byteAt(i + 1);
        s_.planes[2][address] = byteAt(i + 2);
        s_.planes[3][address] = byteAt(i + 3);
      }
    }
    for (; i < count; ++i)
      if (mapMask & (1u << ((offset + i) & 3))) chainedByte(s_, offset + i) = byteAt(i);
    return;
  }
  if (plainWrites() && (memoryMode & 0x0C) == 0x04) {
    // Unchained: the same byte in each plane the map mask enables, the
    // plane address wrapping at 64 KiB; a later byte at the same address wins.
    for (uint32_t done = 0; done < count;) {
      const uint32_t address = (offset + done) & kPlaneMask;
      const uint32_t length = std::min(count - done, VgaState::kPlaneSize - address);
      for (int p = 0; p < 4; ++p) {
        if (!(mapMask & (1u << p))) continue;
        uint8_t* plane = s_.planes[p].data() + address;
        for (uint32_t k = 0; k < length; ++k) plane[k] = byteAt(done + k);
      }
      done += length;
    }
    return;
  }
  if (plainWrites() && (memoryMode & 0x0C) == 0) {
    // Odd/even (the text modes): even bytes into planes 0 and 2, odd bytes
    // into 1 and 3, as far as the map mask lets them, at the even address.
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t o = offset + i;
      const uint32_t planes = mapMask & ((o & 1) ? 0x0Au : 0x05u);
      const uint32_t address = o & ~1u & kPlaneMask;
      const uint8_t value = byteAt(i);
      for (int p = 0; p < 4; ++p)
        if (planes & (1u << p)) s_.planes[p][address] = value;
    }
    return;
  }
  for (uint32_t i = 0; i < count; ++i) writeAt(offset + i, byteAt(i));
}

void Vga::writeBlock(uint32_t linear, std::span<const uint8_t> bytes) {
  const DecodedRun run = decodeRun(linear, static_cast<uint32_t>(bytes.size()));
  if (run.length == 0) return;
  machine_.noteActivity();
  const uint8_t* from = bytes.data() + run.skip;
  writeRun(run.offset, run.length, [from](uint32_t i) { return from[i]; });
}

void Vga::fillBlock(uint32_t linear, uint32_t count, uint8_t value) {
  const DecodedRun run = decodeRun(linear, count);
  if (run.length == 0) return;
  machine_.noteActivity();
  const uint8_t memoryMode = s_.sequencer[seq::kMemoryMode];
  if (plainWrites() && (memoryMode & 0x0C) == 0x04) {
    // Unchained (a page cleared in mode X): each plane the map mask enables
    // is one stretch of the value, wrapping at 64 KiB like the writes.
    const uint8_t mapMask = s_.sequencer[seq::kMapMask] & 0x0F;
    const uint32_t length = std::min(run.length, VgaState::kPlaneSize);
    const uint32_t address = run.offset & kPlaneMask;
    const uint32_t first = std::min(length, VgaState::kPlaneSize - address);
    for (int p = 0; p < 4; ++p) {
      if (!(mapMask & (1u << p))) continue;
      std::fill_n(s_.planes[p].data() + address, first, value);
      std::fill_n(s_.planes[p].data(), length - first, value);
    }
    return;
  }
  writeRun(run.offset, run.length, [value](uint32_t) { return value; });
}

void Vga::readBlock(uint32_t linear, std::span<uint8_t> bytes) {
  const DecodedRun run = decodeRun(linear, static_cast<uint32_t>(bytes.size()));
  std::fill(bytes.begin(), bytes.end(), uint8_t{0xFF});
  if (run.length == 0) return;
  uint8_t* into = bytes.data() + run.skip;
  const uint8_t memoryMode = s_.sequencer[seq::kMemoryMode];
  const uint8_t mode = s_.graphics[gc::kMode];
  // Read mode 0 takes one plane's byte; only the last read's latches stay,
  // so all bytes but the last are copied and the last is read as a byte.
  const uint32_t bulk = run.length - 1;
  if ((mode & 0x08) == 0 && (memoryMode & 0x08)) {
    for (uint32_t i = 0; i < bulk; ++i) into[i] = chainedByte(s_, run.offset + i);
  } else if ((mode & 0x18) == 0) {
    const auto& plane = s_.planes[s_.graphics[gc::kReadMap] & 3];
    for (uint32_t i = 0; i < bulk; ++i) into[i] = plane[(run.offset + i) & kPlaneMask];
  } else if ((mode & 0x18) == 0x10) {
    // Host odd/even (the text modes): even bytes from plane 0 (2), odd bytes from 1 (3).
    const uint32_t pair = s_.graphics[gc::kReadMap] & 2u;
    for (uint32_t i = 0; i < bulk; ++i) {
      const uint32_t o = run.offset + i;
      into[i] = s_.planes[pair | (o & 1)][o & ~1u & kPlaneMask];
    }
  } else {
    for (uint32_t i = 0; i < bulk; ++i) into[i] = readAt(run.offset + i);
  }
  into[bulk] = readAt(run.offset + bulk);
}

void Vga::moveBlock(uint32_t to, uint32_t from, uint32_t count) {
  if (count == 0) return;
  const DecodedRun source = decodeRun(from, count);
  const DecodedRun target = decodeRun(to, count);
  const bool backward = movesBackward(to, from, count);
  if (source.length != count || target.length != count) {
    // Part of a block outside the window: byte by byte, decoding each.
    for (uint32_t k = 0; k < count; ++k) {
      const uint32_t i = backward ? count - 1 - k : k;
      write(to + i, read(from + i));
    }
    return;
  }
  machine_.noteActivity();
  const uint32_t src = source.offset, dst = target.offset;
  const uint8_t memoryMode = s_.sequencer[seq::kMemoryMode];
  const uint8_t mode = s_.graphics[gc::kMode];
  const uint8_t mapMask = s_.sequencer[seq::kMapMask] & 0x0F;
  // All bytes but the last move in bulk; the last goes through the byte
  // path, so that the latches end as its read leaves them.
  const uint32_t bulk = count - 1;
  const uint32_t first = backward ? 1 : 0;  // the bulk's first byte
  const uint32_t last = backward ? 0 : bulk;
  const bool unchained = (memoryMode & 0x0C) == 0x04 && (mode & 0x10) == 0;
  const bool fast = sameUnwrappedPlaneRange(src, dst, count);
  if (fast && unchained && (mode & 3) == 1) {
    // Write mode 1: each byte's latches, loaded by the read, go to the
    // enabled planes; per plane that is a move within the plane.
    for (int p = 0; p < 4; ++p) {
      if (!(mapMask & (1u << p))) continue;
      uint8_t* plane = s_.planes[p].data();
      std::memmove(plane + ((dst + first) & kPlaneMask), plane + ((src + first) & kPlaneMask), bulk);
    }
  } else if (fast && plainWrites() && (mode & 0x08) == 0 && (memoryMode & 0x08)) {
    // Chain 4, read mode 0: a move of bytes in the chained window.
    for (uint32_t k = 0; k < bulk; ++k) {
      const uint32_t i = backward ? count - 1 - k : k;
      if (mapMask & (1u << ((dst + i) & 3))) chainedByte(s_, dst + i) = chainedByte(s_, src + i);
    }
  } else {
    for (uint32_t k = 0; k < bulk; ++k) {
      const uint32_t i = backward ? count - 1 - k : k;
      writeAt(dst + i, readAt(src + i));
    }
  }
  writeAt(dst + last, readAt(src + last));
}

void Vga::writeThroughLogic(uint32_t address, uint8_t planes, uint8_t value) {
  const auto& g = s_.graphics;
  const int writeMode = g[gc::kMode] & 3;
  const uint8_t bitMask = g[gc::kBitMask];
  const int function = (g[gc::kRotate] >> 3) & 3;
  const uint8_t setReset = g[gc::kSetReset];
  const uint8_t rotated = rotateRight(value, g[gc::kRotate] & 7);
  for (int p = 0; p < 4; ++p) {
    if (!(planes & (1 << p))) continue;
    const uint8_t latch = s_.latch[p];
    const uint8_t setResetByte = (setReset & (1 << p)) ? 0xFF : 0x00;
    uint8_t data = 0;
    uint8_t mask = bitMask;
    switch (writeMode) {
      case 0: data = (g[gc::kEnableSetReset] & (1 << p)) ? setResetByte : rotated; break;
      case 1: s_.planes[p][address] = latch; continue;  // write mode 1: the latches as they are
      case 2: data = (value & (1 << p)) ? 0xFF : 0x00; break;
      default:
        data = setResetByte;
        mask = rotated & bitMask;
        break;
    }
    data = combine(data, latch, function);
    s_.planes[p][address] = static_cast<uint8_t>((data & mask) | (latch & ~mask));
  }
}

}  // namespace kv9::pc
