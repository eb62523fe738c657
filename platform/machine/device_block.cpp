#include "platform/machine/device_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace kv9::pc {
namespace {

constexpr size_t kMapSize = (sizeof(DeviceBlock) + 4095) & ~size_t{4095};

// The byte a bool or one-byte enum is stored in, read as a byte: a
// foreign block may hold any value there, which no bool may be read as.
template <typename Field>
uint8_t storedByte(const Field& field) {
  static_assert(sizeof(Field) == 1);
  uint8_t byte;
  std::memcpy(&byte, &field, 1);
  return byte;
}

bool isFlag(const bool& field) { return storedByte(field) <= 1; }

constexpr Nanos kCentury = 100LL * 366 * 24 * 3600 * kSecond;

// Machine time from power-on to a century later.
bool withinCentury(Nanos t) { return t >= 0 && t <= kCentury; }

// A time stamp as a device of this build keeps it: machine time within the
// century, or never. Devices count from them (retraces since a mode set,
// key repeats since a press); far outside, that arithmetic would overflow.
bool plausibleTime(Nanos t) { return withinCentury(t) || t == kNever; }

bool plausibleVga(const VgaState& vga) {
  // The DAC's port steps through the three components of an entry: one
  // further would read or write past the palette.
  return plausibleTime(vga.timingAnchor) && vga.dacWriteComponent < 3 && vga.dacReadComponent < 3 &&
         isFlag(vga.attributeFlipFlop) && isFlag(vga.dacReading) && isFlag(vga.biosDataValid);
}

bool plausibleInput(const InputState& input) {
  const KeyboardState& k = input.keyboard;
  for (const bool& held : k.held)
    if (!isFlag(held)) return false;
  for (const HostInputEvent& e : input.events.events)
    if (!isFlag(e.pressed) || storedByte(e.kind) > static_cast<uint8_t>(HostEventKind::MouseButton)) return false;
  // A queue can hold no more than its room: more would have the keyboard
  // take billions of events that were never sent.
  if (input.events.writeIndex.load() - input.events.readIndex.load() > HostEventQueue::kCapacity) return false;
  return k.pendingCount <= KeyboardState::kPendingCapacity && plausibleTime(k.repeatAt) &&
         plausibleTime(k.transferAt) && isFlag(k.outputFull) && isFlag(k.disabled) && isFlag(k.biosLocksValid) &&
         isFlag(input.mouse.installed);
}

// A running recording's sample clock as a recording of this build keeps it:
// a rate a sound device has, begun within the century of machine time, not
// more samples made than that century holds (the sample times then stay far
// from the end of the clock's range).
bool plausibleRecording(const WavCaptureState& capture) {
  if (!capture.active) return true;
  const ResamplerState& r = capture.resampler;
  constexpr uint32_t kHighestRate = 1'000'000;
  return r.rate >= 1 && r.rate <= kHighestRate && withinCentury(r.origin) &&
         r.produced <= static_cast<uint64_t>(kCentury / kSecond) * r.rate;
}

// Whether a parent's block can be taken up as it stands: its kinds, flags
// and profile are values this build writes, its clock and time stamps lie
// within a century of machine time with a time of day inside one day, and no
// queue holds more than its room. Anything else did not come from a parent
// of this build and is refused before a device reads it.
bool plausible(const DeviceBlock& block) {
  constexpr Nanos kDay = 24LL * 3600 * kSecond;
  const ClockState& clock = block.clock;
  const SoundState& sound = block.sound;
  return storedByte(block.host) <= static_cast<uint8_t>(HostKind::RealTime) &&
         storedByte(block.profile.video) <= static_cast<uint8_t>(VideoAdapter::Hercules) &&
         isFlag(block.profile.mouseDriver) && withinCentury(clock.now) &&
         clock.wallEpoch >= -kCentury && clock.wallEpoch <= kCentury && plausibleTime(block.hercules.timingAnchor) &&
         plausibleTime(block.frame.hercules.timingAnchor) && plausibleTime(block.frame.time) &&
         clock.dayTimeAtPowerOn >= 0 && clock.dayTimeAtPowerOn < kDay && clock.month >= 1 && clock.month <= 12 &&
         clock.day >= 1 && clock.day <= 31 && clock.weekday <= 6 && plausibleVga(block.vga) &&
         plausibleVga(block.frame.vga) && plausibleInput(block.input) && isFlag(block.frame.mouse.installed) &&
         isFlag(sound.heldValid) && isFlag(sound.dsp.speakerOn) && isFlag(sound.capture.active) &&
         sound.written.load() - sound.consumed.load() <= SoundState::kRingSize &&
         sound.capture.pendingCount <= WavCaptureState::kPendingSize && plausibleRecording(sound.capture) &&
         storedByte(block.hostState.progress.status) <= static_cast<uint8_t>(ScriptStatus::Failed);
}

DeviceBlock* mapBlock(int fd) {
  void* mem = mmap(nullptr, kMapSize, PROT_READ | PROT_WRITE, fd < 0 ? MAP_PRIVATE | MAP_ANONYMOUS : MAP_SHARED,
                   fd, 0);
  if (mem == MAP_FAILED) throw std::runtime_error(std::string("cannot map the device block: ") + std::strerror(errno));
  return static_cast<DeviceBlock*>(mem);
}

// A block as created, made once in memory of its own: a reset copies it in
// one pass instead of constructing every plane and ring entry anew, and so
// also clears the padding between fields.
const DeviceBlock& pristineBlock() {
  static const DeviceBlock* const block = new (mapBlock(-1)) DeviceBlock();
  return *block;
}

}  // namespace

SharedDevices SharedDevices::createPrivate(const MachineProfile& profile, HostKind host) {
  DeviceBlock* block = new (mapBlock(-1)) DeviceBlock();
  block->profile = profile;
  block->host = host;
  block->attached = 1;
  return SharedDevices(block, -1, true);
}

SharedDevices SharedDevices::createShared(const MachineProfile& profile, HostKind host) {
  // The descriptor stays open across exec so that child programs inherit it.
  const int fd = memfd_create("kv9-devices", 0);
  if (fd < 0) throw std::runtime_error(std::string("cannot create the device block: ") + std::strerror(errno));
  if (ftruncate(fd, static_cast<off_t>(kMapSize)) != 0) {
    const int err = errno;
    close(fd);
    throw std::runtime_error(std::string("cannot size the device block: ") + std::strerror(err));
  }
  DeviceBlock* block = nullptr;
  try {
    block = new (mapBlock(fd)) DeviceBlock();
  } catch (...) {
    close(fd);
    throw;
  }
  block->profile = profile;
  block->host = host;
  block->attached = 1;
  return SharedDevices(block, fd, true);
}

void SharedDevices::powerOnReset(const MachineProfile& profile) {
  if (!owner_) throw std::logic_error("only the owner of a device block can reset it");
  const HostKind host = block_->host;
  const uint64_t pushed = block_->sound.written.load();
  // Plain data and lock-free atomics only: byte for byte a new block, the
  // sound ring aside (half of the block). An entry of the ring is read
  // only after a push has written it since power-on, so only the entries
  // the pushes since then reached need to be as new.
  auto* const to = reinterpret_cast<std::byte*>(block_);
  const auto* const from = reinterpret_cast<const std::byte*>(&pristineBlock());
  const size_t ringStart = static_cast<size_t>(reinterpret_cast<const std::byte*>(&block_->sound.ring) - to);
  const size_t ringEnd = ringStart + sizeof(SoundState::ring);
  const size_t reached = static_cast<size_t>(std::min<uint64_t>(pushed, SoundState::kRingSize));
  std::memcpy(to, from, ringStart);
  std::memcpy(to + ringStart, from + ringStart, reached * sizeof(SoundChange));
  std::memcpy(to + ringEnd, from + ringEnd, sizeof(DeviceBlock) - ringEnd);
  block_->profile = profile;
  block_->host = host;
  block_->attached = 1;
}

SharedDevices SharedDevices::attach(int fd) {
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size < static_cast<off_t>(kMapSize)) throw std::runtime_error("the inherited device block is missing or too small");
  DeviceBlock* block = mapBlock(fd);
  if (block->magic != DeviceBlock::kMagic || block->version != DeviceBlock::kVersion ||
      block->size != sizeof(DeviceBlock)) {
    munmap(block, kMapSize);
    throw std::runtime_error("the inherited device block comes from another build of the platform");
  }
  if (!plausible(*block)) {
    munmap(block, kMapSize);
    throw std::runtime_error("the inherited device block is damaged");
  }
  block->attached.fetch_add(1);
  return SharedDevices(block, fd, false);
}

SharedDevices::SharedDevices(SharedDevices&& other) noexcept
    : block_(other.block_), fd_(other.fd_), owner_(other.owner_) {
  other.block_ = nullptr;
  other.fd_ = -1;
}

SharedDevices& SharedDevices::operator=(SharedDevices&& other) noexcept {
  if (this != &other) {
    release();
    block_ = other.block_;
    fd_ = other.fd_;
    owner_ = other.owner_;
    other.block_ = nullptr;
    other.fd_ = -1;
  }
  return *this;
}

SharedDevices::~SharedDevices() { release(); }

void SharedDevices::release() {
  if (block_) {
    block_->attached.fetch_sub(1);
    if (owner_) block_->~DeviceBlock();
    munmap(block_, kMapSize);
    block_ = nullptr;
  }
  // An attached child leaves the inherited descriptor open: its parent owns it.
  if (fd_ >= 0 && owner_) close(fd_);
  fd_ = -1;
}

}  // namespace kv9::pc
