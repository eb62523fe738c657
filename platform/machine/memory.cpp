/*
 * Decodes addresses on a 1 MiB circle into three areas: plain bytes below A0000h, an optional
 * video window up to BFFFFh, and ROM above it. Word, double-word and far-pointer accesses are
 * built from byte or word ones, so they inherit wrapping and video decoding. Block operations cut
 * the range into single-area runs with runAt() and hand each run to a library copy or to the
 * window's block form, while move() falls back to single bytes when a block does not fit in one
 * run.
 */
#include "platform/machine/memory.h"

#include <algorithm>
#include <cstring>

namespace kv9::pc {

// --- the byte-wise block forms of a video window ------------------------------

void MemoryWindow::writeBlock(uint32_t linear, std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) write(linear++, b);
}

void MemoryWindow::readBlock(uint32_t linear, std::span<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = read(linear++);
}

void MemoryWindow::fillBlock(uint32_t linear, uint32_t count, uint8_t value) {
  for (uint32_t i = 0; i < count; ++i) write(linear + i, value);
}

void MemoryWindow::moveBlock(uint32_t to, uint32_t from, uint32_t count) {
  // With from = 100h, to = 101h and count = 4, the destination is 1 ahead, so bytes go from offset
  // 3 down to 0; going upward would copy the first byte over all the others.
  if (movesBackward(to, from, count)) {
    for (uint32_t i = count; i-- > 0;) write(to + i, read(from + i));
  } else {
    for (uint32_t i = 0; i < count; ++i) write(to + i, read(from + i));
  }
}

// --- the address space ----------------------------------------------------------

Memory::Memory() : conventional_(kConventionalSize, 0), rom_(kSize - kRomStart, 0xFF) {}

void Memory::clear() {
  // Filling in place keeps the vectors' storage, so spans handed out by conventional() and rom()
  // stay valid.
  std::fill(conventional_.begin(), conventional_.end(), uint8_t{0});
  std::fill(rom_.begin(), rom_.end(), uint8_t{0xFF});
  // The window is not owned, only forgotten: setVideoWindow() has to attach it again before video
  // addresses decode.
  video_ = nullptr;
}

uint8_t Memory::read8(uint32_t linear) {
  // Wraps at 1 MiB, so 100000h reads address 0; the index computations below rely on it.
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
  linear &= 0xFFFFF;
  // Interrupt vectors and the BIOS data area are read at every interrupt:
  // both bytes in conventional memory are read straight from it.
  if (linear + 1 < kConventionalSize) {
    return static_cast<uint16_t>(conventional_[linear] | (conventional_[linear + 1] << 8));
  }
  // Each byte is decoded by itself: a word at 9FFFFh takes its high byte from the video window,
  // and one at FFFFFh takes it from address 0.
  return static_cast<uint16_t>(read8(linear) | (read8(linear + 1) << 8));
}

void Memory::write16(uint32_t linear, uint16_t value) {
  // Low byte first; a video window sees two separate writes in this order.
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

// For 20h bytes at 9FFF0h this gives a conventional run of 10h bytes; the caller asks again at
// A0000h for the rest. A nonzero count gives a length of at least 1, which is what ends the
// callers' loops.
Memory::Run Memory::runAt(uint32_t linear, size_t count) {
  linear &= 0xFFFFF;
  Area area = Area::Rom;
  uint32_t end = kSize;
  if (linear < kConventionalSize) {
    area = Area::Conventional;
    end = kConventionalSize;
  } else if (linear < kRomStart) {
    area = Area::Video;
    end = kRomStart;
  }
  // The minimum is taken in size_t, so a large count is not truncated before it is limited.
  return Run{area, linear, static_cast<uint32_t>(std::min<size_t>(count, end - linear))};
}

void Memory::copyIn(uint32_t linear, std::span<const uint8_t> bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const Run run = runAt(static_cast<uint32_t>(linear + done), bytes.size() - done);
    const std::span<const uint8_t> part = bytes.subspan(done, run.length);
    if (run.area == Area::Conventional) {
      std::memcpy(conventional_.data() + run.start, part.data(), part.size());
    } else if (run.area == Area::Video && video_) {
      video_->writeBlock(run.start, part);
    }
    // Runs in ROM, or in video without a window, store nothing but still advance past their source
    // bytes.
    done += run.length;
  }
}

void Memory::copyOut(uint32_t linear, std::span<uint8_t> bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const Run run = runAt(static_cast<uint32_t>(linear + done), bytes.size() - done);
    const std::span<uint8_t> part = bytes.subspan(done, run.length);
    if (run.area == Area::Conventional) {
      std::memcpy(part.data(), conventional_.data() + run.start, part.size());
    } else if (run.area == Area::Video) {
      if (video_) video_->readBlock(run.start, part);
      else std::fill(part.begin(), part.end(), uint8_t{0xFF});
    } else {
      std::memcpy(part.data(), rom_.data() + (run.start - kRomStart), part.size());
    }
    done += run.length;
  }
}

void Memory::fill(uint32_t linear, size_t count, uint8_t value) {
  for (size_t done = 0; done < count;) {
    const Run run = runAt(static_cast<uint32_t>(linear + done), count - done);
    if (run.area == Area::Conventional) {
      std::memset(conventional_.data() + run.start, value, run.length);
    } else if (run.area == Area::Video && video_) {
      video_->fillBlock(run.start, run.length, value);
    }
    done += run.length;
  }
}

void Memory::move(uint32_t to, uint32_t from, size_t count) {
  const Run source = runAt(from, count);
  const Run target = runAt(to, count);
  // Blocks that each lie in one area take one call; the rest (a block across
  // an area boundary or the 1 MiB wrap, ROM) goes byte by byte.
  if (source.length == count && target.length == count) {
    const auto length = static_cast<uint32_t>(count);
    if (source.area == Area::Conventional && target.area == Area::Conventional) {
      // Source and target may overlap here, which memcpy would not allow.
      std::memmove(conventional_.data() + target.start, conventional_.data() + source.start, count);
      return;
    }
    if (video_ && source.area == Area::Video && target.area == Area::Video) {
      video_->moveBlock(target.start, source.start, length);
      return;
    }
    // Between conventional and video memory the blocks cannot overlap.
    if (video_ && source.area == Area::Conventional && target.area == Area::Video) {
      video_->writeBlock(target.start, std::span<const uint8_t>(conventional_).subspan(source.start, length));
      return;
    }
    if (video_ && source.area == Area::Video && target.area == Area::Conventional) {
      video_->readBlock(source.start, std::span<uint8_t>(conventional_).subspan(target.start, length));
      return;
    }
  }
  moveByteByByte(to, from, count);
}

void Memory::moveByteByByte(uint32_t to, uint32_t from, size_t count) {
  // The distance is taken modulo 1 MiB, so a move from FFFFEh to 00002h counts as 4 ahead and runs
  // backward when count exceeds 4.
  if (movesBackward(to, from, count)) {
    for (size_t i = count; i-- > 0;) write8(static_cast<uint32_t>(to + i), read8(static_cast<uint32_t>(from + i)));
  } else {
    for (size_t i = 0; i < count; ++i) write8(static_cast<uint32_t>(to + i), read8(static_cast<uint32_t>(from + i)));
  }
}

}  // namespace kv9::pc
