#include "platform/machine/memory.h"

namespace kv9::pc {

Memory::Memory() : conventional_(kConventionalSize, 0), rom_(kSize - kRomStart, 0xFF) {}

uint8_t Memory::read8(uint32_t linear) {
  linear &= 0xFFFFF;
  if (linear < kConventionalSize) return conventional_[linear];
  if (linear < kRomStart) return video_ ? video_->read(linear) : 0xFF;
  return rom_[linear - kRomStart];
}

void Memory::write8(uint32_t linear, uint8_t value) {
  linear &= 0xFFFFF;
  if (linear < kConventionalSize) {
    conventional_[linear] = value;
  } else if (linear < kRomStart) {
    if (video_) video_->write(linear, value);
  }
  // Writes to ROM are ignored, as on the real machine.
}

uint16_t Memory::read16(uint32_t linear) {
  return static_cast<uint16_t>(read8(linear) | (read8(linear + 1) << 8));
}

void Memory::write16(uint32_t linear, uint16_t value) {
  write8(linear, static_cast<uint8_t>(value & 0xFF));
  write8(linear + 1, static_cast<uint8_t>(value >> 8));
}

uint32_t Memory::read32(uint32_t linear) { return read16(linear) | (uint32_t{read16(linear + 2)} << 16); }

void Memory::write32(uint32_t linear, uint32_t value) {
  write16(linear, static_cast<uint16_t>(value & 0xFFFF));
  write16(linear + 2, static_cast<uint16_t>(value >> 16));
}

FarPtr Memory::readFarPtr(uint32_t linear) { return FarPtr{read16(linear + 2), read16(linear)}; }

void Memory::writeFarPtr(uint32_t linear, FarPtr value) {
  write16(linear, value.offset);
  write16(linear + 2, value.segment);
}

void Memory::copyIn(uint32_t linear, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) write8(linear++, b);
}

void Memory::copyOut(uint32_t linear, std::span<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = read8(linear++);
}

void Memory::fill(uint32_t linear, uint32_t count, uint8_t value) {
  for (uint32_t i = 0; i < count; ++i) write8(linear + i, value);
}

}  // namespace kv9::pc
