#include "platform/machine/pit.h"

namespace kv9::pc {
namespace {

// ticks of the 1.193182 MHz input clock → nanoseconds, rounded down, without
// overflow: whole seconds and the rest apart, so that every division is by a
// constant in 64 bits (asked at every timer interrupt).
Nanos ticksToNanos(uint64_t ticks) {
  const uint64_t seconds = ticks / Pit::kInputHz;
  const uint64_t rest = ticks % Pit::kInputHz;
  return static_cast<Nanos>(seconds * kSecond + rest * kSecond / Pit::kInputHz);
}

uint64_t nanosToTicks(Nanos ns) {
  const auto n = static_cast<uint64_t>(ns);
  const uint64_t seconds = n / kSecond;
  const uint64_t rest = n % kSecond;
  return seconds * Pit::kInputHz + rest * Pit::kInputHz / kSecond;
}

}  // namespace

Pit::Pit(std::function<Nanos()> now, std::function<void()> raiseIrq0)
    : now_(std::move(now)), raiseIrq0_(std::move(raiseIrq0)) {
  // The BIOS leaves channel 0 in mode 3 with divisor 65536 (18.2 Hz) and
  // channel 2 in mode 3 without a gate.
  startChannel(0);
  channels_[2].loaded = false;
}

Nanos Pit::period(int channel) const { return ticksToNanos(channels_[channel].reload); }

Nanos Pit::fireTime(uint64_t k) const {
  return channels_[0].start + ticksToNanos(k * channels_[0].reload);
}

void Pit::startChannel(int index) {
  Channel& c = channels_[index];
  c.start = now_();
  c.loaded = true;
  if (index == 0) {
    fired_ = 0;
    nextIrq_ = fireTime(1);
    eventMoved();
  }
  if (index == 2 && speakerListener_) speakerListener_();
}

void Pit::onEvent(Nanos now) {
  while (nextIrq_ <= now) {
    ++fired_;
    raiseIrq0_();
    nextIrq_ = fireTime(fired_ + 1);
  }
}

uint16_t Pit::currentCount(const Channel& c) const {
  const uint64_t elapsed = nanosToTicks(now_() - c.start);
  const uint64_t inPeriod = elapsed % c.reload;
  // Mode 3 counts down by two twice per period; the value read still runs
  // from the reload value towards zero once per half period.
  if (c.mode == 3) {
    const uint64_t half = c.reload / 2 ? c.reload / 2 : 1;
    return static_cast<uint16_t>((c.reload - 2 * (inPeriod % half)) & 0xFFFF);
  }
  return static_cast<uint16_t>((c.reload - inPeriod) & 0xFFFF);
}

bool Pit::channel2Running() const { return (port61_ & 0x01) && channels_[2].loaded; }

uint8_t Pit::in(uint16_t port) {
  if (port == 0x61) {
    // Bit 4 toggles with the memory refresh (every 15 µs); bit 5 is channel 2's output.
    const bool refresh = ((now_() / (15 * kMicrosecond)) & 1) != 0;
    uint8_t value = static_cast<uint8_t>(port61_ & 0x0F);
    if (refresh) value |= 0x10;
    if (channel2Running()) {
      const Channel& c = channels_[2];
      const uint64_t inPeriod = nanosToTicks(now_() - c.start) % c.reload;
      if (inPeriod < c.reload / 2) value |= 0x20;
    }
    return value;
  }
  if (port == 0x43) return 0xFF;
  Channel& c = channels_[port - 0x40];
  const uint16_t value = c.latched ? c.latch : currentCount(c);
  uint8_t result = 0;
  if (c.access == 1) {
    result = static_cast<uint8_t>(value & 0xFF);
    c.latched = false;
  } else if (c.access == 2) {
    result = static_cast<uint8_t>(value >> 8);
    c.latched = false;
  } else {
    result = c.readHigh ? static_cast<uint8_t>(value >> 8) : static_cast<uint8_t>(value & 0xFF);
    if (c.readHigh) c.latched = false;
    c.readHigh = !c.readHigh;
  }
  return result;
}

void Pit::out(uint16_t port, uint8_t value) {
  if (port == 0x61) {
    port61_ = value;
    if (speakerListener_) speakerListener_();
    return;
  }
  if (port == 0x43) {
    const int index = value >> 6;
    if (index == 3) return;  // read-back command: not used by the programs
    Channel& c = channels_[index];
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) {  // counter latch
      c.latch = currentCount(c);
      c.latched = true;
      c.readHigh = false;
      return;
    }
    c.access = access;
    c.mode = (value >> 1) & 7;
    if (c.mode > 5) c.mode -= 4;  // modes 6 and 7 are modes 2 and 3
    c.writeHigh = false;
    c.readHigh = false;
    c.loaded = false;
    if (index == 0) {
      nextIrq_ = kNever;  // counting stops until the new count arrives
      eventMoved();
    }
    if (index == 2 && speakerListener_) speakerListener_();
    return;
  }
  const int index = port - 0x40;
  Channel& c = channels_[index];
  auto load = [&](uint32_t count) {
    c.reload = count == 0 ? 65536 : count;
    startChannel(index);
  };
  if (c.access == 1) {
    load(value);
  } else if (c.access == 2) {
    load(uint32_t{value} << 8);
  } else if (!c.writeHigh) {
    c.pendingLow = value;
    c.writeHigh = true;
  } else {
    c.writeHigh = false;
    load(c.pendingLow | (uint32_t{value} << 8));
  }
}

}  // namespace kv9::pc
