#include "platform/machine/speaker.h"

namespace kv9::pc {
namespace {

constexpr int kChannel = 2;
constexpr uint8_t kGate = 0x01;
constexpr uint8_t kData = 0x02;

uint64_t ticksIn(Nanos ns) {
  return ns <= 0 ? 0 : static_cast<uint64_t>(static_cast<unsigned __int128>(ns) * Pit::kInputHz / kSecond);
}

// The first machine time, measured from the count's start, at which `ticks`
// input clocks have passed (rounded up, so that ticksIn gives `ticks` back).
Nanos timeOfTick(uint64_t ticks) {
  const unsigned __int128 scaled = static_cast<unsigned __int128>(ticks) * kSecond;
  return static_cast<Nanos>((scaled + Pit::kInputHz - 1) / Pit::kInputHz);
}

}  // namespace

Speaker::Speaker(Pit& pit, SoundSignal& signal, std::function<Nanos()> now)
    : pit_(pit), signal_(signal), now_(std::move(now)) {
  pit_.setSpeakerListener([this] { update(now_()); });
  update(now_());
}

Speaker::~Speaker() { pit_.setSpeakerListener({}); }

bool Speaker::toneAudible() const { return Pit::kInputHz / pit_.divisor(kChannel) <= kHighestTone; }

bool Speaker::channel2Output(Nanos t) const {
  const int mode = pit_.mode(kChannel);
  // A channel without a count does not count; its output rests low.
  if (!pit_.countLoaded(kChannel)) return false;
  const uint64_t elapsed = ticksIn(t - pit_.countStart(kChannel));
  const uint32_t count = pit_.divisor(kChannel);
  switch (mode) {
    case 0:  // interrupt on terminal count: low until the count runs out
      return elapsed >= count;
    case 3:  // square wave; a closed gate holds the output high
      if ((pit_.port61() & kGate) == 0) return true;
      return elapsed % count < count / 2;
    default:  // the other modes rest high between short pulses
      return true;
  }
}

bool Speaker::coneOut(Nanos t) const {
  if ((pit_.port61() & kData) == 0) return false;
  if (pit_.countLoaded(kChannel) && pit_.mode(kChannel) == 3 && (pit_.port61() & kGate) && !toneAudible()) return false;
  return channel2Output(t);
}

Nanos Speaker::findNextChange(Nanos t) const {
  if ((pit_.port61() & kData) == 0 || !pit_.countLoaded(kChannel)) return kNever;
  const Nanos start = pit_.countStart(kChannel);
  const uint64_t elapsed = ticksIn(t - start);
  const uint32_t count = pit_.divisor(kChannel);
  switch (pit_.mode(kChannel)) {
    case 0:
      return elapsed < count ? start + timeOfTick(count) : kNever;
    case 3: {
      if ((pit_.port61() & kGate) == 0 || !toneAudible()) return kNever;
      const uint64_t periodStart = elapsed - elapsed % count;
      const uint64_t half = count / 2;
      const uint64_t next = elapsed % count < half ? periodStart + half : periodStart + count;
      return start + timeOfTick(next);
    }
    default:
      return kNever;
  }
}

void Speaker::update(Nanos now) {
  signal_.setSpeaker(now, coneOut(now));
  nextChange_ = findNextChange(now);
  eventMoved();
}

void Speaker::onEvent(Nanos now) { update(now); }

}  // namespace kv9::pc
