// A sample played as a chain of single-cycle DMA blocks on channel 1: the
// foreground starts the first, the card's interrupt at the end of each
// block starts the next.

#include <algorithm>

#include "intro/sound/blaster_state.h"
#include "intro/sound/dsp.h"
#include "intro/sound/sample_playback.h"
#include "platform/hw/dsp_io.h"
#include "platform/hw/pic_control.h"
#include "platform/pc.h"

namespace kv9::intro::sound {
namespace {

constexpr uint32_t kMaxBlock = 16'380;
// The 8237's address counter does not carry into the page register: a
// block that ran over a 64 KiB boundary would play from the start of the
// same page. Blocks are also cut where the next page begins.
constexpr uint32_t kDmaPage = 0x10000;

constexpr uint16_t kDmaMask = 0x0A, kDmaMode = 0x0B, kDmaFlipFlop = 0x0C;
constexpr uint16_t kChannel1Address = 0x02, kChannel1Count = 0x03, kChannel1Page = 0x83;
constexpr uint8_t kMaskChannel1 = 0x05, kUnmaskChannel1 = 0x01;
// Single transfer, address increment, no auto-initialise, read (memory to
// the device), channel 1.
constexpr uint8_t kSingleReadChannel1 = 0x49;


uint8_t LowByte(uint32_t v) { return static_cast<uint8_t>(v & 0xFF); }
uint8_t HighByte(uint32_t v) { return static_cast<uint8_t>((v >> 8) & 0xFF); }

}  // namespace

void StartBlock() {
  const uint32_t address = Blaster.buffer.linear() + Blaster.programmed;  // 20-bit physical
  uint32_t n = std::min<uint32_t>(Blaster.total - Blaster.programmed, kMaxBlock);
  n = std::min(n, kDmaPage - (address % kDmaPage));
  const uint32_t count = n - 1;

  pc::portOut(kDmaMask, kMaskChannel1);
  pc::portOut(kDmaMode, kSingleReadChannel1);
  pc::portOut(kDmaFlipFlop, 0);
  pc::portOut(kChannel1Address, LowByte(address));
  pc::portOut(kChannel1Address, HighByte(address));
  pc::portOut(kChannel1Page, static_cast<uint8_t>((address >> 16) & 0xFF));
  pc::portOut(kChannel1Count, LowByte(count));
  pc::portOut(kChannel1Count, HighByte(count));
  pc::portOut(kDmaMask, kUnmaskChannel1);

  DspWrite(Blaster.basePort, hw::dsp::kDmaOutput);
  DspWrite(Blaster.basePort, LowByte(count));
  DspWrite(Blaster.basePort, HighByte(count));
  Blaster.programmed = static_cast<uint16_t>(Blaster.programmed + n);
}

void PlaySample(uint16_t length, pc::FarPtr buffer) {
  if (length == 0) return;  // no block of 0 bytes exists; nothing would end it
  pc::disableInterrupts();
  SampleIdle = false;
  Blaster.programmed = 0;
  Blaster.total = length;
  Blaster.buffer = buffer;
  StartBlock();
  pc::enableInterrupts();
}

void SampleInterrupt() {
  pc::portIn(static_cast<uint16_t>(Blaster.basePort + hw::dsp::kReadStatus));  // acknowledges the 8-bit interrupt
  hw::endOfInterrupt();
  if (Blaster.programmed < Blaster.total) {
    StartBlock();
  } else {
    SampleIdle = true;
  }
  // The previous INT 0Fh handler is not called.
}

}  // namespace kv9::intro::sound
