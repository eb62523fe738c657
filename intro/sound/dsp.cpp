#include "intro/sound/dsp.h"

#include "platform/hw/dsp_io.h"
#include "platform/pc.h"

namespace kv9::intro::sound {
namespace {

namespace dsp = hw::dsp;

constexpr uint32_t kWriteStatusReads = 100;
constexpr int kAnswerTries = 100;
// The reset line is held for 100 turns of a loop, about a microsecond each
// on a PC of the intro's time: as long as 100 reads of the reset port.
constexpr int kResetHoldReads = 100;

}  // namespace

void DspWrite(uint16_t base, uint8_t value) {
  hw::waitDspWritable(base, kWriteStatusReads);
  pc::portOut(static_cast<uint16_t>(base + dsp::kWrite), value);
}

bool ResetAnswers(uint16_t base) {
  hw::pulseDspReset(base, kResetHoldReads);
  for (int i = 0; i < kAnswerTries; ++i) {
    pc::portIn(static_cast<uint16_t>(base + dsp::kReadStatus));  // read for its timing only
    if (pc::portIn(static_cast<uint16_t>(base + dsp::kReadData)) == dsp::kResetAnswer) return true;
  }
  return false;
}

}  // namespace kv9::intro::sound
