#pragma once
// One process's PC: address space, port bus, interrupt controller, timer,
// interrupt vectors and the interrupt flag, on top of the shared device
// block. Programs reach it through Machine::current() (see platform/pc.h).
//
// Interrupts are delivered on the program's own thread at platform calls:
// every port access, service call, delay and poll moves machine time on and
// runs every due interrupt that is unmasked, not in service and not held off
// by the interrupt flag, in time order, before the call returns.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/machine/device_block.h"
#include "platform/machine/host_link.h"
#include "platform/machine/memory.h"
#include "platform/machine/pic.h"
#include "platform/machine/pit.h"
#include "platform/machine/ports.h"
#include "platform/machine/timed_device.h"
#include "platform/machine/types.h"

namespace kv9::pc {

// Machine time that operations cost (an ISA bus cycle, a service call).
inline constexpr Nanos kPortCost = 1 * kMicrosecond;
inline constexpr Nanos kServiceCost = 2 * kMicrosecond;

// A routine reachable through an interrupt vector: a BIOS or DOS service,
// or a program's own interrupt handler.
using Routine = std::function<void(Registers&)>;

class Machine {
 public:
  explicit Machine(DeviceBlock& devices);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Back to the state the constructor leaves: memory cleared, every vector a
  // bare IRET, no routines, the PIC and PIT as at boot, machine time left to
  // the device block. For a harness that runs many short programs in one
  // process without mapping a new address space and port table each time;
  // every installed device must be gone first (its ports unmapped).
  void powerOnReset();
  // The same on another device block (a harness that attaches a new block
  // for every input but keeps its machine).
  void powerOnReset(DeviceBlock& devices);

  // The machine of the running program (set by MachineScope).
  static Machine& current();

  DeviceBlock& devices() { return *devices_; }
  const MachineProfile& profile() const { return devices_->profile; }
  Memory& memory() { return memory_; }
  PortBus& ports() { return ports_; }
  Pic& pic() { return pic_; }
  Pit& pit() { return pit_; }

  // --- platform calls -------------------------------------------------
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  // A 16-bit OUT: low byte to `port`, high byte to `port + 1`.
  void outWord(uint16_t port, uint16_t value);
  // Reads the status port `port` until (value & mask) == bits and returns
  // the value that matched: `while ((in(port) & mask) != bits) {}`, ending
  // at the same machine time with the same machine state. Once the reads
  // only poll, and the port's device foretells when the bits change with
  // no event due before, the polls in between are one wait.
  uint8_t waitForPortBits(uint16_t port, uint8_t mask, uint8_t bits);

  // INT n: runs the routine the vector points to. A vector that points to
  // no routine acts as a bare IRET.
  void interrupt(uint8_t vector, Registers& regs);

  void cli() { interruptFlag_ = false; }
  void sti();
  bool interruptFlag() const { return interruptFlag_; }

  FarPtr vector(uint8_t n) { return memory_.readFarPtr(4u * n); }
  void setVector(uint8_t n, FarPtr address) { memory_.writeFarPtr(4u * n, address); }

  // Gives a program's interrupt handler an address for an interrupt vector.
  // The handler runs like an ISR: interrupts disabled until it returns.
  FarPtr addHandler(std::function<void()> handler);
  // Installs a platform service (BIOS, DOS, mouse driver) at a ROM address and
  // points vector `n` at it. Services run with interrupts enabled, as BIOS
  // routines that wait for input do.
  FarPtr installService(uint8_t n, Routine service);

  // --- time -----------------------------------------------------------
  Nanos now() const { return devices_->clock.now; }
  // Lets `cost` of machine time pass, delivering interrupts on the way.
  void spend(Nanos cost);
  // Busy-waits until machine time `t` (a millisecond delay).
  void waitUntil(Nanos t);
  // A service waits for something to happen (a key, a status change) before
  // `until`: machine time moves on to the next event; a real-time host sleeps.
  void waitForEvent(PollKind kind, Nanos until = kNever);
  // While a wait moves machine time on, host input waiting to be taken
  // arrived at the wait's end (a real-time host wakes the program for it):
  // it takes effect then, not at the machine time the wait began. 0 outside
  // a wait.
  Nanos inputArrivesAt() const { return inputArrivesAt_; }
  void addTimedDevice(TimedDevice* device);
  void removeTimedDevice(TimedDevice* device);
  Nanos nextEventTime() const {
    // Mostly nothing moved since the last look: the kept time, by a compare.
    if (!toldMoved_ && asked_.empty() &&
        devices_->input.events.writeIndex.load(std::memory_order_acquire) == hostInputSeen_) {
      return toldNext_;
    }
    return workOutNextEventTime();
  }
  // Another process ran on the device block (a child program this one
  // waited for): the keyboard's and the script's state there may have moved,
  // so the next events kept for the devices that tell are worked out again.
  void devicesChangedElsewhere() { toldMoved_ = true; }

  // A program read a status it may be waiting on. When it reads the same
  // value again with nothing else done in between, it is only polling: the
  // machine then moves time on to `nextChange` (when this status can next
  // change by itself; kNever if only input or an interrupt can change it),
  // or to the next event before that. Status devices call this from their
  // port reads and services. `inARow` is how many equal reads make a poll:
  // 2 for a status port; the keyboard BIOS asks for 3, since a program may
  // test for a key once more before it goes on (a loop's last test, then
  // "take a key if one is waiting") without waiting for one.
  void polled(PollKind kind, uint64_t value, Nanos nextChange, int inARow = 2);
  // Something other than polling happened (drawing into video memory, a
  // port write): the program is not idle.
  void noteActivity() { ++activity_; }
  // How many things other than polling the program has done: while this
  // stands still, so does everything the program can change.
  uint64_t activity() const { return activity_; }

  void setHost(HostLink* host) { host_ = host; }
  HostLink* host() const { return host_; }

 private:
  struct PollRecord {
    bool valid = false;
    uint64_t value = 0;
    uint64_t activity = 0;
    int reads = 0;  // equal reads in a row, this one included
  };
  struct RoutineEntry {
    Routine routine;
    bool isHandler = false;
  };

  Pit makePit();
  // The board's own devices (PIC, PIT) on their ports, the vectors at IRET.
  void installBoard();
  void advanceTo(Nanos target);
  // Lets `cost` pass (paced by the host) without the host's chores. Catching
  // up with the wall clock goes no further than `catchUpLimit`.
  void advanceBy(Nanos cost, Nanos catchUpLimit = kNever);
  void deliverPendingInterrupts() {
    // Mostly nothing is requested: seen without working out priorities.
    if (interruptFlag_ && (pic_.requests() & ~pic_.mask()) != 0) deliverRequestedInterrupts();
  }
  void deliverRequestedInterrupts();
  void setInputArrival(Nanos t);
  Nanos workOutNextEventTime() const;
  void callRoutine(const RoutineEntry& entry, Registers& regs);
  // The routine vector `n` points to; null for none (a bare IRET).
  std::shared_ptr<const RoutineEntry> routineFor(uint8_t n);
  void forgetLookups(uint32_t address);
  void finishCall(Nanos cost);

  DeviceBlock* devices_;  // never null
  Memory memory_;
  PortBus ports_;
  Pic pic_;
  Pit pit_;
  std::vector<TimedDevice*> timed_;  // in the order they act at the same time
  // The devices asked for their next event at every look, the others (those
  // that tell when theirs moves) and their earliest next event, worked out
  // again only after one of them moved, a device acted, a wait's input
  // arrival time changed or the host queued input (the keyboard takes it
  // at once; the host queues it from its own thread).
  std::vector<TimedDevice*> asked_;
  std::vector<TimedDevice*> told_;
  mutable Nanos toldNext_ = kNever;
  mutable bool toldMoved_ = true;
  mutable uint32_t hostInputSeen_ = 0;  // the host queue's write index at the last working out
  // Shared, so that a call holds its routine cheaply while the routine
  // installs others (no copy of the function object at every interrupt).
  std::unordered_map<uint32_t, std::shared_ptr<const RoutineEntry>> routines_;
  // Per vector, the address last looked up and its routine: an 8 kHz timer
  // or a poll loop calls the same few again and again. A routine installed
  // at an address clears the lookups of that address.
  struct RoutineLookup {
    bool valid = false;
    uint32_t address = 0;
    std::shared_ptr<const RoutineEntry> entry;
  };
  std::array<RoutineLookup, 256> lookups_{};
  uint16_t nextHandlerOffset_ = 0;
  uint16_t nextServiceOffset_ = 0xE000;
  bool interruptFlag_ = true;
  HostLink* host_ = nullptr;

  uint64_t activity_ = 0;
  bool pollInThisCall_ = false;
  bool waitedForChange_ = false;  // the last call only polled and waited until its status's next change
  Nanos pollChange_ = kNever;  // when the status polled in this call changes next (ns of machine time)
  std::array<PollRecord, kPollKinds> polls_{};
  bool idleRequested_ = false;
  PollKind idleKind_ = PollKind::Status;
  Nanos idleTarget_ = kNever;
  Nanos inputArrivesAt_ = 0;
};

// Makes a machine the current one for the calling program (RAII).
class MachineScope {
 public:
  explicit MachineScope(Machine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace kv9::pc
