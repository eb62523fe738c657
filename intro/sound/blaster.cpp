// Finding the card, and the operations around a transfer: the rate, the
// halt and the shut-down.

#include "intro/sound/blaster_state.h"
#include "intro/sound/dsp.h"
#include "intro/sound/sample_playback.h"
#include "platform/pc.h"

namespace kv9::intro::sound {
namespace {

constexpr uint16_t kFirstBase = 0x210, kLastBase = 0x280, kBaseStep = 0x10;
constexpr uint8_t kIrq7Vector = 0x0F;
constexpr uint16_t kPicCommand = 0x20, kPicMask = 0x21;
constexpr uint8_t kIrq7MaskBit = 0x80;
constexpr uint8_t kEndOfInterrupt = 0x20;

constexpr uint8_t kDspTimeConstant = 0x40;
constexpr uint8_t kDspHalt = 0xD0;
constexpr uint8_t kDspSpeakerOn = 0xD1;
constexpr uint8_t kDspSpeakerOff = 0xD3;

void SetVector(uint8_t vector, pc::FarPtr address) {
  pc::Registers r;
  r.ax = pc::Registers::word(0x25, vector);
  r.ds = address.segment;
  r.dx = address.offset;
  pc::intr(0x21, r);
}

pc::FarPtr GetVector(uint8_t vector) {
  pc::Registers r;
  r.ax = pc::Registers::word(0x35, vector);
  pc::intr(0x21, r);
  return pc::FarPtr{r.es, r.bx};
}

// The first base port from 210h to 280h whose DSP answers its reset; 0: none.
uint16_t ScanForBlaster() {
  for (uint16_t base = kFirstBase; base <= kLastBase; base += kBaseStep) {
    if (ResetAnswers(base)) return base;
  }
  return 0;
}

}  // namespace

bool BlasterFound = false;
bool SampleIdle = false;
BlasterState Blaster;

void ResetBlasterState() {
  Blaster = BlasterState{};
  BlasterFound = false;
  SampleIdle = false;
}

void InitBlaster() {
  // A card found once is used again without a new scan.
  if (!BlasterFound) {
    Blaster.basePort = ScanForBlaster();
    BlasterFound = Blaster.basePort != 0;
  }
  if (!BlasterFound) return;

  DspWrite(Blaster.basePort, kDspSpeakerOn);
  Blaster.savedVector = GetVector(kIrq7Vector);
  if (Blaster.handlerAddress.isNull()) Blaster.handlerAddress = pc::addHandler(SampleInterrupt);
  SetVector(kIrq7Vector, Blaster.handlerAddress);
  pc::portOut(kPicMask, static_cast<uint8_t>(pc::portIn(kPicMask) & ~kIrq7MaskBit));
}

void SetSampleRate(uint16_t rate) {
  // The DSP plays one byte every 256 − tc microseconds. A rate of 0 would
  // divide by zero: it is taken as the slowest, 1 Hz.
  const uint32_t timeConstant = 256 - 1'000'000 / (rate == 0 ? 1u : rate);
  DspWrite(Blaster.basePort, kDspTimeConstant);
  DspWrite(Blaster.basePort, static_cast<uint8_t>(timeConstant & 0xFF));
}

void HaltSample() { DspWrite(Blaster.basePort, kDspHalt); }

void ShutdownBlaster() {
  DspWrite(Blaster.basePort, kDspHalt);
  SetVector(kIrq7Vector, Blaster.savedVector);
  pc::portOut(kPicMask, static_cast<uint8_t>(pc::portIn(kPicMask) | kIrq7MaskBit));
  DspWrite(Blaster.basePort, kDspSpeakerOff);
  pc::portOut(kPicCommand, kEndOfInterrupt);
}

}  // namespace kv9::intro::sound
