#pragma once
// The shared device block: the devices a person perceives (VGA, keyboard and
// mouse, sound output, the machine clock of a headless run) live here, in one
// block of shared memory created by the first program of a run. A program
// started by another attaches to its parent's block instead of opening a
// window of its own, so one window and one script serve the whole run.
// Everything else (conventional memory, interrupt vectors, PIT, PIC) belongs
// to each process.

#include <atomic>
#include <cstdint>

#include "platform/machine/hercules_state.h"
#include "platform/machine/frame_state.h"
#include "platform/machine/host_state.h"
#include "platform/machine/input_state.h"
#include "platform/machine/profile.h"
#include "platform/machine/sound_state.h"
#include "platform/machine/types.h"
#include "platform/machine/vga_state.h"

namespace kv9::pc {

enum class HostKind : uint8_t { Headless, RealTime };

struct ClockState {
  Nanos now = 0;                  // machine time, advanced by the running program
  int64_t wallEpoch = 0;          // real-time host: CLOCK_MONOTONIC at power-on (ns)
  int64_t dayTimeAtPowerOn = 0;   // time of day at machine time 0, ns since midnight
  uint16_t year = 1995;           // the date at power-on
  uint8_t month = 1, day = 14, weekday = 6;
};

struct DeviceBlock {
  static constexpr uint32_t kMagic = 0x4B56394D;  // "KV9M"
  static constexpr uint32_t kVersion = 1;

  uint32_t magic = kMagic;
  uint32_t version = kVersion;
  uint32_t size = sizeof(DeviceBlock);
  HostKind host = HostKind::Headless;
  MachineProfile profile;

  // Set when the machine is switched off (window closed, script ended):
  // whatever program runs on it ends at once.
  std::atomic<uint32_t> poweredOff{0};
  // Processes attached to the block (the owner counts as one).
  std::atomic<uint32_t> attached{0};
  // Bumped (and waited on as a futex) whenever something arrives for the
  // running program: host input, a frame request, the power switch.
  std::atomic<uint32_t> wake{0};

  ClockState clock;
  VgaState vga;
  HerculesState hercules;
  InputState input;
  SoundState sound;
  HostState hostState;
  FrameState frame;
};

// Owns the mapping of a device block (RAII).
class SharedDevices {
 public:
  // A block in this process's memory only (in-process tests).
  static SharedDevices createPrivate(const MachineProfile& profile, HostKind host);
  // A block in a memory file that child processes inherit (see fd()).
  static SharedDevices createShared(const MachineProfile& profile, HostKind host);
  // Attaches to the block of a parent process, given its inherited descriptor.
  // Throws std::runtime_error when the descriptor holds no valid block.
  static SharedDevices attach(int fd);

  SharedDevices(SharedDevices&& other) noexcept;
  SharedDevices& operator=(SharedDevices&& other) noexcept;
  SharedDevices(const SharedDevices&) = delete;
  SharedDevices& operator=(const SharedDevices&) = delete;
  ~SharedDevices();

  DeviceBlock& block() const { return *block_; }
  // The owner's block as created anew, in the same mapping (no new pages):
  // for a harness that runs many short programs on one block.
  void powerOnReset(const MachineProfile& profile);
  // The inheritable descriptor of a shared block, -1 for a private one.
  int fd() const { return fd_; }
  bool owner() const { return owner_; }

  // The environment variable that names the inherited descriptor in a child.
  static constexpr const char* kEnvironmentName = "KV9_DEVICE_FD";

 private:
  SharedDevices(DeviceBlock* block, int fd, bool owner) : block_(block), fd_(fd), owner_(owner) {}
  void release();

  DeviceBlock* block_ = nullptr;
  int fd_ = -1;
  bool owner_ = false;
};

}  // namespace kv9::pc
