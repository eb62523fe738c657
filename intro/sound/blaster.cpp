// Finding the card, and the operations around a transfer: the rate, the
// halt and the shut-down.

#include "intro/sound/blaster_state.h"
#include "intro/sound/dsp.h"
#include "intro/sound/sample_playback.h"
#include "platform/hw/dsp_io.h"
#include "platform/hw/interrupt_vectors.h"
#include "platform/hw/pic_control.h"
#include "platform/pc.h"

namespace kv9::intro::sound {
namespace {

namespace dsp = hw::dsp;

constexpr uint16_t kFirstBase = 0x210, kLastBase = 0x280, kBaseStep = 0x10;
// The card's interrupt: IRQ 7, vector 0Fh on the master controller.
constexpr int kIrq = 7;
constexpr uint8_t kIrqVector = 0x08 + kIrq;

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

  DspWrite(Blaster.basePort, dsp::kSpeakerOn);
  Blaster.savedVector = hw::getVector(kIrqVector);
  if (Blaster.handlerAddress.isNull()) Blaster.handlerAddress = pc::addHandler(SampleInterrupt);
  hw::setVector(kIrqVector, Blaster.handlerAddress);
  hw::unmaskIrq(kIrq);
}

void SetSampleRate(uint16_t rate) {
  // The DSP plays one byte every 256 − tc microseconds. A rate of 0 would
  // divide by zero: it is taken as the slowest, 1 Hz.
  const uint32_t timeConstant = 256 - 1'000'000 / (rate == 0 ? 1u : rate);
  DspWrite(Blaster.basePort, dsp::kTimeConstant);
  DspWrite(Blaster.basePort, static_cast<uint8_t>(timeConstant & 0xFF));
}

void HaltSample() { DspWrite(Blaster.basePort, dsp::kHaltDma); }

void ShutdownBlaster() {
  DspWrite(Blaster.basePort, dsp::kHaltDma);
  hw::setVector(kIrqVector, Blaster.savedVector);
  hw::maskIrq(kIrq);
  DspWrite(Blaster.basePort, dsp::kSpeakerOff);
  hw::endOfInterrupt();
}

}  // namespace kv9::intro::sound
