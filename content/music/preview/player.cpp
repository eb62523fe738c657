/*
 * Plays a module in software, one tick of output bytes at a time. The first tick of a row reads
 * its cells into the voices and the later ones apply the slides; each tick then mixes the voices,
 * and the row's last tick moves on to the next row or position. playingTime and render drive a
 * Player until it reports the song's end or a limit is reached.
 */
#include "content/music/preview/player.h"

#include <algorithm>

#include "content/music/periods.h"

namespace kv9::music {

namespace {

// The step per output byte in 1/256 sample bytes, times the period: 3 * 1193180 / period source
// bytes a second over 1193180 / 149 output bytes a second, times 256. Period 428 gives 114432 /
// 428 = 267, just over one byte.
constexpr uint32_t kStepNumerator = 768 * 149;

struct Loop {
  size_t start = 0;
  size_t end = 0;  // 0: no loop
};

// The played loop of a sample, kept inside its data whatever the header says.
Loop loopOf(const Sample& s) {
  if (!s.loops()) return {};
  const size_t end = std::min<size_t>(2u * (size_t(s.repeatStart) + s.repeatLength), s.data.size());
  // The player restarts a loop from the sample's start at byte 1.
  const size_t start = (s.repeatStart == 0 && end >= 10) ? 1 : 2u * s.repeatStart;
  // Drops a loop that starts beyond the data. This also keeps the loop length in nextByte's modulo
  // above zero.
  if (start >= end) return {};
  return {start, end};
}

}  // namespace

// Keeps a pointer only, so the module must outlive the player.
Player::Player(const Module& module) : module_(&module) {}

void Player::tick(std::span<uint8_t, kBytesPerTick> out) {
  if (tickInRow_ == 0) playRow();
  else slide();
  mix(out);
  // Compared after playRow, so a new speed already holds for the row that sets it. At speed 6 a
  // row has five slide ticks.
  if (++tickInRow_ >= speed_) {
    tickInRow_ = 0;
    advance();
  }
}

void Player::playRow() {
  jumpTo_ = -1;
  breakRow_ = false;
  if (module_->order.empty()) return;
  const size_t patternIndex = module_->order[static_cast<size_t>(position_)];
  if (patternIndex >= module_->patterns.size()) return;
  const Pattern& pattern = module_->patterns[patternIndex];
  for (int ch = 0; ch < kChannels; ++ch) {
    const Cell& c = pattern.at(row_, ch);
    Voice& v = voices_[static_cast<size_t>(ch)];
    const bool validSample = c.sample >= 1 && c.sample <= kSampleSlots;
    auto sampleVolume = [&] { return std::min<int>(module_->samples[c.sample - 1u].volume, 64); };
    if (c.period != 0 && validSample) {
      v.sample = c.sample;
      v.volume = sampleVolume();
      v.period = c.period;
      v.position = 0;
      v.playing = true;
    } else if (c.period != 0) {
      // A note without a sample number restarts the voice's last sample at its current volume;
      // before any sample was set it does nothing.
      if (v.sample != 0) {
        v.period = c.period;
        v.position = 0;
        v.playing = true;
      }
    } else if (validSample) {
      // A sample number without a note changes the volume only; the sample already sounding goes
      // on.
      v.volume = sampleVolume();
    }
    v.effect = c.effect;
    v.param = c.parameter;
    switch (static_cast<Effect>(c.effect)) {
      case Effect::SetVolume: v.volume = std::min<int>(c.parameter, 64); break;
      case Effect::Speed:
        if (c.parameter != 0) speed_ = c.parameter;
        break;
      case Effect::Jump: jumpTo_ = c.parameter; break;
      case Effect::Break: breakRow_ = true; break;
      default: break;
    }
  }
}

void Player::slide() {
  for (Voice& v : voices_) {
    switch (static_cast<Effect>(v.effect)) {
      case Effect::SlideUp:
        // A higher pitch is a smaller period. 0 means no note yet and must stay 0, or the clamp
        // would turn it into a real period.
        if (v.period != 0) v.period = static_cast<uint16_t>(std::max<int>(v.period - v.param, kLowestPeriod));
        break;
      case Effect::SlideDown:
        if (v.period != 0) v.period = static_cast<uint16_t>(std::min<int>(v.period + v.param, kHighestPeriod));
        break;
      case Effect::VolumeSlide:
        // The low digit wins: 32 (hex) slides down by 2, 30 slides up by 3.
        if ((v.param & 0x0F) != 0) v.volume = std::max(v.volume - (v.param & 0x0F), 0);
        else v.volume = std::min(v.volume + (v.param >> 4), 64);
        break;
      default: break;
    }
  }
}

int8_t Player::nextByte(Voice& v) const {
  if (!v.playing || v.sample == 0 || v.period == 0) return 0;
  const Sample& s = module_->samples[static_cast<size_t>(v.sample - 1)];
  const Loop loop = loopOf(s);
  size_t index = v.position >> 8;
  if (loop.end != 0 && index >= loop.end) {
    const uint32_t over = v.position - static_cast<uint32_t>(loop.end << 8);
    // The modulo keeps the fraction and copes with a step longer than the loop. With a loop from 1
    // to 16, position 16.5 becomes 1.5.
    v.position = static_cast<uint32_t>(loop.start << 8) + over % static_cast<uint32_t>((loop.end - loop.start) << 8);
    index = v.position >> 8;
  }
  if (index >= s.data.size()) {
    // A sample without a loop stays silent from here until the next note.
    v.playing = false;
    return 0;
  }
  const int8_t byte = s.data[index];
  v.position += kStepNumerator / v.period;
  return byte;
}

void Player::mix(std::span<uint8_t, kBytesPerTick> out) {
  for (uint8_t& o : out) {
    int sum = 0;
    // At volume 64 a voice gives -32 to 31, so four voices plus 128 stay within 0 to 252.
    for (Voice& v : voices_) sum += (nextByte(v) * v.volume) >> 8;
    o = static_cast<uint8_t>(std::clamp(sum + 128, 0, 255));
  }
}

void Player::advance() {
  const int length = static_cast<int>(module_->order.size());
  if (jumpTo_ >= 0) {
    // Going back, or to the same position, counts as the song's end. Play continues regardless,
    // and only the first end is kept.
    if (jumpTo_ <= position_ && end_ == SongEnd::NotYet) end_ = SongEnd::Jump;
    position_ = jumpTo_ < length ? jumpTo_ : 0;
    row_ = 0;
    return;
  }
  if (breakRow_ || ++row_ >= kRows) {
    row_ = 0;
    if (++position_ >= length) {
      position_ = 0;
      if (end_ == SongEnd::NotYet) end_ = SongEnd::EndOfOrder;
    }
  }
}

PlayingTime playingTime(const Module& module, long limitTicks) {
  Player player(module);
  std::array<uint8_t, kBytesPerTick> scratch{};
  PlayingTime t;
  while (t.ticks < limitTicks && player.end() == SongEnd::NotYet) {
    player.tick(scratch);
    ++t.ticks;
  }
  t.end = player.end();
  return t;
}

std::vector<uint8_t> render(const Module& module, long extraTicks, long limitTicks) {
  Player player(module);
  std::vector<uint8_t> out;
  std::array<uint8_t, kBytesPerTick> buffer{};
  long after = 0;
  for (long ticks = 0; ticks < limitTicks; ++ticks) {
    // The post-increment lets exactly extraTicks more ticks through after the end, with limitTicks
    // still bounding the total.
    if (player.end() != SongEnd::NotYet && after++ >= extraTicks) break;
    player.tick(buffer);
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
  return out;
}

}  // namespace kv9::music
