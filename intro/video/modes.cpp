#include "intro/video/modes.h"

#include "intro/video/vga_ports.h"
#include "intro/video/video_memory.h"
#include "platform/hw/retrace_wait.h"

namespace kv9::intro::video {

uint16_t MaxX = 0, MaxY = 0;
uint16_t DrawPage = 0;

void SetVideoMode(uint8_t mode) {
  pc::Registers r;
  r.ax = mode;
  pc::intr(0x10, r);
  MaxX = 319;
  MaxY = 199;
}

void EnterModeX() {
  pc::Registers r;
  r.ax = 0x0013;
  pc::intr(0x10, r);
  // Chain-4 off (bit 3) so that the planes are addressed one by one, odd/even
  // off (bit 2) so that every byte of the window reaches every plane.
  uint8_t memoryMode = ReadIndexed(kSequencer, kSeqMemoryMode);
  memoryMode = static_cast<uint8_t>((memoryMode & ~0x08) | 0x04);
  pc::portOut(kSequencer + 1, memoryMode);
  WriteIndexed(kSequencer, kSeqMapMask, 0x0F);
  // With all planes enabled one pass over the window clears the four pages.
  FillVideo(0, 0, 0x10000);
  // The display fetches plane bytes one after the other: doubleword
  // addressing off, byte addressing on. The offset register keeps mode 13h's
  // 80 bytes per line.
  const uint8_t underline = ReadIndexed(kCrtc, kCrtcUnderline);
  pc::portOut(kCrtc + 1, static_cast<uint8_t>(underline & ~0x40));
  const uint8_t modeControl = ReadIndexed(kCrtc, kCrtcModeControl);
  pc::portOut(kCrtc + 1, static_cast<uint8_t>(modeControl | 0x40));
}

void ShowPage(uint16_t page) {
  const auto start = static_cast<uint16_t>(page * kPageSize);
  WriteIndexed(kCrtc, kCrtcStartHigh, static_cast<uint8_t>(start >> 8));
  WriteIndexed(kCrtc, kCrtcStartLow, static_cast<uint8_t>(start & 0xFF));
}

void WaitRetrace() { hw::waitRetrace(); }

void SetWriteModeCopy() {
  WriteIndexed(kSequencer, kSeqMapMask, 0x0F);
  WriteIndexed(kGraphics, kGcMode, 0x41);
}

void SetWriteModeNormal() {
  WriteIndexed(kSequencer, kSeqMapMask, 0x0F);
  WriteIndexed(kGraphics, kGcMode, 0x40);
}

}  // namespace kv9::intro::video
