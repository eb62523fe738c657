/*
 * Draws into the four VGA bit planes of the current machine and reads pixels back. plot gathers
 * pixels that share a byte and flush hands them to write, while writeBytes fills whole bytes at
 * once. A drawing call ends with finish, which writes the pending pixels and restores the
 * registers.
 */
#include "platform/graph/graph_planes.h"

#include <algorithm>

#include "platform/machine/vga.h"
#include "platform/pc.h"

namespace kv9::graph::detail {
namespace {

void graphics(uint8_t index, uint8_t value) { pc::portOutWord(0x3CE, pc::Registers::word(value, index)); }

}  // namespace

PlaneWriter::PlaneWriter(Function function)
    : state_(state()), planes_(pc::Machine::current().devices().vga.planes), exclusive_(function == Function::Xor) {}

// Bit p of the colour decides plane p. In copy mode colour 5 sets the masked pixels in planes 0
// and 2 and clears them in 1 and 3; in exclusive-or mode planes 1 and 3 stay as they are.
void PlaneWriter::write(uint32_t offset, uint8_t mask) {
  const uint32_t at = offset & (pc::VgaState::kPlaneSize - 1);
  for (size_t p = 0; p < 4; ++p) {
    uint8_t& b = planes_[p][at];
    const uint8_t ink = ((colour_ >> p) & 1) ? mask : 0;
    b = exclusive_ ? static_cast<uint8_t>(b ^ ink) : static_cast<uint8_t>((b & ~mask) | ink);
  }
}

void PlaneWriter::writeBytes(uint32_t offset, uint32_t count) {
  for (int p = 0; p < 4; ++p) {
    auto& plane = planes_[static_cast<size_t>(p)];
    const bool on = (colour_ >> p) & 1;
    if (exclusive_ && !on) continue;
    // A run may wrap at the end of the plane, as the CPU's offsets do.
    for (uint32_t done = 0; done < count;) {
      const uint32_t at = (offset + done) & (pc::VgaState::kPlaneSize - 1);
      const uint32_t n = std::min(count - done, pc::VgaState::kPlaneSize - at);
      uint8_t* first = plane.data() + at;
      if (exclusive_) {
        // Inverting a byte equals exclusive-or with FFh.
        for (uint32_t i = 0; i < n; ++i) first[i] = static_cast<uint8_t>(~first[i]);
      } else {
        std::fill_n(first, n, on ? uint8_t{0xFF} : uint8_t{0x00});
      }
      done += n;
    }
  }
}

// Pixels outside the screen are dropped here, so callers need not clip. A pixel plotted twice
// while its byte is pending counts once, even in exclusive-or mode.
void PlaneWriter::plot(int x, int y) {
  if (x < 0 || y < 0 || x >= state_.width || y >= state_.height) return;
  const uint32_t offset = byteOffset(state_, x, y);
  const auto bit = static_cast<uint8_t>(0x80 >> (x & 7));
  if (pendingMask_ != 0 && offset != pendingOffset_) flush();
  pendingOffset_ = offset;
  pendingMask_ |= bit;
}

void PlaneWriter::flush() {
  if (pendingMask_ == 0) return;
  write(pendingOffset_, pendingMask_);
  // Without this reset a second flush would undo an exclusive-or write.
  pendingMask_ = 0;
}

void PlaneWriter::finish() {
  // The last byte plotted is still pending here and would otherwise be lost.
  flush();
  pc::Machine& machine = pc::Machine::current();
  machine.noteActivity();  // drawing, not idling
  pc::portOutWord(0x3C4, pc::Registers::word(0x0F, pc::seq::kMapMask));
  graphics(pc::gc::kMode, 0x00);
  graphics(pc::gc::kEnableSetReset, 0x00);
  graphics(pc::gc::kRotate, 0x00);
  graphics(pc::gc::kBitMask, 0xFF);
}

// For x = 10 the bit is 80h >> 2 = 20h; found in planes 0 and 2, it gives colour 1 + 4 = 5.
int readPixel(const GraphState& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  const auto& planes = pc::Machine::current().devices().vga.planes;
  const uint32_t offset = byteOffset(s, x, y);
  const auto bit = static_cast<uint8_t>(0x80 >> (x & 7));
  int colour = 0;
  for (int p = 0; p < 4; ++p)
    if (planes[static_cast<size_t>(p)][offset] & bit) colour |= 1 << p;
  return colour;
}

}  // namespace kv9::graph::detail
