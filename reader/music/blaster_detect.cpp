#include "platform/hw/dsp_io.h"
#include "reader/music/music.h"

namespace kv9::reader::music {
namespace {

constexpr uint16_t kFirstBase = 0x210, kLastBase = 0x260;
constexpr uint32_t kReadyReads = 10 * 255;

}  // namespace

uint16_t DetectBlaster() {
  uint16_t base = 0;
  for (uint16_t candidate = kFirstBase; candidate <= kLastBase && base == 0; candidate += 0x10) {
    if (hw::resetDsp(candidate)) base = candidate;
  }
  if (base == 0) return 0;

  // Reset the card again; the short moment of the original's loop is ten
  // reads of the reset port here.
  hw::pulseDspReset(base, 10);
  if (!hw::writeDsp(base, hw::dsp::kSpeakerOn, kReadyReads)) return 0;
  if (!hw::waitDspWritable(base, kReadyReads)) return 0;
  return static_cast<uint16_t>(base + hw::dsp::kWrite);
}

}  // namespace kv9::reader::music
