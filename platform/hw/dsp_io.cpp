/*
 * Exchanges bytes with a Sound Blaster DSP by polling its status ports a limited number of times.
 * A reset builds on the same bounded read: pulse the reset port, then look for the answer byte.
 */
#include "platform/hw/dsp_io.h"

#include "platform/pc.h"

namespace kv9::hw {
namespace {

constexpr uint8_t kStatusBit = 0x80;  // write status: busy; read status: data available
constexpr int kResetHoldReads = 4;
constexpr int kAnswerAttempts = 6;
constexpr uint32_t kAnswerPolls = 512;

}  // namespace

bool waitDspWritable(uint16_t base, uint32_t polls) {
  const auto port = static_cast<uint16_t>(base + dsp::kWrite);
  // With `polls` 0 the port is not touched and the result is false.
  for (uint32_t i = 0; i < polls; ++i) {
    if ((pc::portIn(port) & kStatusBit) == 0) return true;
  }
  return false;
}

bool writeDsp(uint16_t base, uint8_t value, uint32_t polls) {
  if (!waitDspWritable(base, polls)) return false;
  pc::portOut(static_cast<uint16_t>(base + dsp::kWrite), value);
  return true;
}

std::optional<uint8_t> readDsp(uint16_t base, uint32_t polls) {
  const auto status = static_cast<uint16_t>(base + dsp::kReadStatus);
  for (uint32_t i = 0; i < polls; ++i) {
    if (pc::portIn(status) & kStatusBit) return pc::portIn(static_cast<uint16_t>(base + dsp::kReadData));
  }
  return std::nullopt;
}

void pulseDspReset(uint16_t base, int holdReads) {
  const auto port = static_cast<uint16_t>(base + dsp::kReset);
  pc::portOut(port, 1);
  for (int i = 0; i < holdReads; ++i) pc::portIn(port);
  pc::portOut(port, 0);
}

bool resetDsp(uint16_t base) {
  pulseDspReset(base, kResetHoldReads);
  // A byte other than AAh is dropped and uses up one attempt, as does an empty read, so a silent
  // port costs 6 × 512 = 3072 status polls.
  for (int attempt = 0; attempt < kAnswerAttempts; ++attempt) {
    if (readDsp(base, kAnswerPolls) == dsp::kResetAnswer) return true;
  }
  return false;
}

}  // namespace kv9::hw
