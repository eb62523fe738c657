#include "intro/sound/dsp.h"

#include "platform/pc.h"

namespace kv9::intro::sound {
namespace {

constexpr uint8_t kBusy = 0x80;
constexpr int kWriteStatusReads = 100;
constexpr int kAnswerTries = 100;
constexpr uint8_t kResetAnswer = 0xAA;
// The reset line is held for 100 turns of an empty loop, about a
// microsecond each on a PC of the intro's time.
constexpr pc::Nanos kResetHold = 100 * pc::kMicrosecond;

}  // namespace

void DspWrite(uint16_t base, uint8_t value) {
  const uint16_t port = base + kDspWrite;
  for (int i = 0; i < kWriteStatusReads; ++i) {
    if ((pc::portIn(port) & kBusy) == 0) break;
  }
  pc::portOut(port, value);
}

bool ResetAnswers(uint16_t base) {
  pc::portOut(base + kDspReset, 1);
  pc::busyWait(kResetHold);
  pc::portOut(base + kDspReset, 0);
  for (int i = 0; i < kAnswerTries; ++i) {
    pc::portIn(base + kDspReadStatus);  // read for its timing only
    if (pc::portIn(base + kDspReadData) == kResetAnswer) return true;
  }
  return false;
}

}  // namespace kv9::intro::sound
