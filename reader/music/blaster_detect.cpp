#include "platform/pc.h"
#include "reader/music/dsp_wait.h"
#include "reader/music/music.h"

namespace kv9::reader::music {
namespace {

constexpr uint16_t kFirstBase = 0x210, kLastBase = 0x260;
constexpr uint16_t kReset = 0x06, kReadData = 0x0A, kWrite = 0x0C, kReadStatus = 0x0E;
constexpr uint8_t kResetAnswer = 0xAA;
constexpr uint8_t kSpeakerOn = 0xD1;
constexpr int kAnswerAttempts = 6;
constexpr int kStatusReads = 512;
constexpr uint32_t kReadyReads = 10 * 255;

void PulseReset(uint16_t base, int delayReads) {
  pc::portOut(base + kReset, 1);
  for (int i = 0; i < delayReads; ++i) pc::portIn(base + kReset);
  pc::portOut(base + kReset, 0);
}

// A DSP at `base` answers its reset with AAh.
bool AnswersReset(uint16_t base) {
  PulseReset(base, 4);
  for (int attempt = 0; attempt < kAnswerAttempts; ++attempt) {
    bool available = false;
    for (int i = 0; i < kStatusReads && !available; ++i) available = (pc::portIn(base + kReadStatus) & 0x80) != 0;
    if (available && pc::portIn(base + kReadData) == kResetAnswer) return true;
  }
  return false;
}

}  // namespace

uint16_t DetectBlaster() {
  uint16_t base = 0;
  for (uint16_t candidate = kFirstBase; candidate <= kLastBase && base == 0; candidate += 0x10) {
    if (AnswersReset(candidate)) base = candidate;
  }
  if (base == 0) return 0;

  // Reset the card again; the short moment of the original's loop is ten
  // reads of the reset port here.
  PulseReset(base, 10);
  const uint16_t write = base + kWrite;
  if (!WaitDspReady(write, kReadyReads)) return 0;
  pc::portOut(write, kSpeakerOn);
  if (!WaitDspReady(write, kReadyReads)) return 0;
  return write;
}

}  // namespace kv9::reader::music
