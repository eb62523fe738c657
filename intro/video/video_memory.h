#pragma once
// Block access to the video window at A000h as the intro's routines use it:
// offsets within the 64 KiB segment, wrapping at its end as 16-bit offsets
// do. Whole-screen work (a picture, a band shift, a latch copy) goes through
// these block operations, never through one platform call per byte; the
// VGA still sees every byte as the CPU would move it (write mode, map mask,
// chain-4, latches).

#include <cstddef>
#include <cstdint>
#include <span>

namespace kv9::intro::video {

inline constexpr uint16_t kVideoSegment = 0xA000;

void CopyToVideo(uint16_t offset, std::span<const uint8_t> bytes);
void CopyFromVideo(uint16_t offset, std::span<uint8_t> bytes);
// Overlapping runs move as memmove does.
void MoveVideo(uint16_t destination, uint16_t source, size_t count);
void FillVideo(uint16_t offset, uint8_t value, size_t count);

}  // namespace kv9::intro::video
