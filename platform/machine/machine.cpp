#include "platform/machine/machine.h"

#include <algorithm>
#include <stdexcept>

namespace kv9::pc {
namespace {

Machine* g_current = nullptr;

// The address every vector holds before a service or handler is installed:
// an IRET in the BIOS ROM.
constexpr FarPtr kBareIret{0xF000, 0xFF53};
constexpr uint16_t kHandlerSegment = 0xF800;

// Restores the interrupt flag when a handler returns, also by an exception.
class FlagRestore {
 public:
  FlagRestore(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagRestore() { flag_ = saved_; }
  FlagRestore(const FlagRestore&) = delete;
  FlagRestore& operator=(const FlagRestore&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

Machine::Machine(DeviceBlock& devices)
    : devices_(&devices), pit_(makePit()) {
  installBoard();
}

Pit Machine::makePit() {
  return Pit([this] { return now(); }, [this] { pic_.raise(0); });
}

void Machine::installBoard() {
  ports_.map(0x20, 0x21, &pic_);
  ports_.map(0x40, 0x43, &pit_);
  ports_.map(0x61, 0x61, &pit_);
  addTimedDevice(&pit_);
  for (int n = 0; n < 256; ++n) setVector(static_cast<uint8_t>(n), kBareIret);
}

void Machine::powerOnReset(DeviceBlock& devices) {
  devices_ = &devices;
  powerOnReset();
}

void Machine::powerOnReset() {
  ports_.clear();
  memory_.clear();
  pic_ = Pic{};
  pit_ = makePit();
  timed_.clear();
  asked_.clear();
  told_.clear();
  toldMoved_ = true;
  hostInputSeen_ = 0;
  routines_.clear();
  lookups_ = {};
  nextHandlerOffset_ = 0;
  nextServiceOffset_ = 0xE000;
  interruptFlag_ = true;
  host_ = nullptr;
  activity_ = 0;
  pollInThisCall_ = false;
  waitedForChange_ = false;
  polls_ = {};
  idleRequested_ = false;
  idleKind_ = PollKind::Status;
  idleTarget_ = kNever;
  installBoard();
}

Machine::~Machine() {
  if (g_current == this) g_current = nullptr;
}

Machine& Machine::current() {
  if (!g_current) throw std::logic_error("no machine is running");
  return *g_current;
}

uint8_t Machine::in(uint16_t port) {
  if (host_) host_->service(*this);
  const uint64_t before = activity_;
  pollInThisCall_ = false;
  pollChange_ = kNever;
  const uint8_t value = ports_.in(port);
  if (!pollInThisCall_ && activity_ == before) ++activity_;
  finishCall(kPortCost);
  return value;
}

void Machine::out(uint16_t port, uint8_t value) {
  if (host_) host_->service(*this);
  ports_.out(port, value);
  ++activity_;
  finishCall(kPortCost);
}

uint8_t Machine::waitForPortBits(uint16_t port, uint8_t mask, uint8_t bits) {
  for (;;) {
    const uint8_t value = in(port);
    if ((value & mask) == bits) return value;
    // The read waited for the status's next change: from here on every
    // read until the bits change is a poll that waits for the next one,
    // so one wait to that moment ends where they would, the poll record
    // aside (the next read differs from it either way).
    if (!waitedForChange_) continue;
    const PortDevice* device = ports_.device(port);
    if (!device) continue;
    const Nanos change = device->whenBitsDiffer(port, mask, static_cast<uint8_t>(value & mask), now());
    if (change <= now() || change == kNever) continue;
    const Nanos event = nextEventTime();
    if (event < change) {
      // An event (a timer tick) comes first: the polls before it each read
      // the status twice after a change and wait for the next. Skip them up
      // to the last change before the event, the poll record as the last
      // two reads left it; the reads from there on meet the event.
      if (const auto skip = device->lastPolledChange(port, now(), event, kPortCost)) {
        polls_[static_cast<size_t>(PollKind::Status)] = PollRecord{true, skip->before, activity_, 2};
        waitForEvent(PollKind::Status, skip->at);
      }
      continue;
    }
    waitForEvent(PollKind::Status, change);
  }
}

void Machine::outWord(uint16_t port, uint16_t value) {
  out(port, static_cast<uint8_t>(value & 0xFF));
  out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void Machine::interrupt(uint8_t vector, Registers& regs) {
  if (host_) host_->service(*this);
  const std::shared_ptr<const RoutineEntry> entry = routineFor(vector);  // held: the routine may install others
  pollInThisCall_ = false;
  pollChange_ = kNever;
  const bool hasRoutine = entry != nullptr;
  if (hasRoutine) callRoutine(*entry, regs);
  // A vector with nothing behind it (no driver loaded) returns at once and
  // changes nothing: asking it again and again is waiting, not work.
  if (hasRoutine && !pollInThisCall_) ++activity_;
  finishCall(kServiceCost);
}

void Machine::callRoutine(const RoutineEntry& entry, Registers& regs) {
  if (entry.isHandler) {
    FlagRestore restore(interruptFlag_, false);
    entry.routine(regs);
  } else {
    entry.routine(regs);
  }
}

std::shared_ptr<const Machine::RoutineEntry> Machine::routineFor(uint8_t n) {
  const uint32_t address = vector(n).linear();
  RoutineLookup& lookup = lookups_[n];
  if (!lookup.valid || lookup.address != address) {
    const auto it = routines_.find(address);
    lookup = RoutineLookup{true, address, it != routines_.end() ? it->second : nullptr};
  }
  return lookup.entry;
}

void Machine::forgetLookups(uint32_t address) {
  // Only a lookup of this address can have found something else there.
  for (RoutineLookup& lookup : lookups_) {
    if (lookup.valid && lookup.address == address) lookup = RoutineLookup{};
  }
}

void Machine::sti() {
  interruptFlag_ = true;
  deliverPendingInterrupts();
}

FarPtr Machine::addHandler(std::function<void()> handler) {
  const FarPtr address{kHandlerSegment, nextHandlerOffset_};
  nextHandlerOffset_ = static_cast<uint16_t>(nextHandlerOffset_ + 16);
  routines_[address.linear()] =
      std::make_shared<const RoutineEntry>(RoutineEntry{[h = std::move(handler)](Registers&) { h(); }, true});
  forgetLookups(address.linear());
  return address;
}

FarPtr Machine::installService(uint8_t n, Routine service) {
  const FarPtr address{0xF000, nextServiceOffset_};
  nextServiceOffset_ = static_cast<uint16_t>(nextServiceOffset_ + 16);
  routines_[address.linear()] = std::make_shared<const RoutineEntry>(RoutineEntry{std::move(service), false});
  forgetLookups(address.linear());
  setVector(n, address);
  return address;
}

void Machine::addTimedDevice(TimedDevice* device) {
  timed_.push_back(device);
  if (device->tellsWhenEventMoves()) {
    told_.push_back(device);
    device->setMovedFlag(&toldMoved_);
  } else {
    asked_.push_back(device);
  }
  toldMoved_ = true;
}

void Machine::removeTimedDevice(TimedDevice* device) {
  timed_.erase(std::remove(timed_.begin(), timed_.end(), device), timed_.end());
  asked_.erase(std::remove(asked_.begin(), asked_.end(), device), asked_.end());
  told_.erase(std::remove(told_.begin(), told_.end(), device), told_.end());
  device->setMovedFlag(nullptr);
  toldMoved_ = true;
}

Nanos Machine::workOutNextEventTime() const {
  const uint32_t hostInput = devices_->input.events.writeIndex.load(std::memory_order_acquire);
  if (toldMoved_ || hostInput != hostInputSeen_) {
    toldMoved_ = false;
    hostInputSeen_ = hostInput;
    Nanos next = kNever;
    for (const TimedDevice* d : told_) next = earlier(next, d->nextEvent());
    toldNext_ = next;
  }
  Nanos t = toldNext_;
  for (const TimedDevice* d : asked_) t = earlier(t, d->nextEvent());
  return t;
}

void Machine::spend(Nanos cost) {
  if (host_) host_->service(*this);
  advanceBy(cost);
}

void Machine::advanceBy(Nanos cost, Nanos catchUpLimit) {
  Nanos target = now() + cost;
  if (host_) target = later(target, earlier(host_->pace(target), catchUpLimit));
  advanceTo(target);
}

void Machine::waitUntil(Nanos t) {
  while (now() < t) {
    if (host_) host_->service(*this);
    waitForEvent(PollKind::Status, t);
  }
}

void Machine::waitForEvent(PollKind kind, Nanos until) {
  Nanos target = earlier(until, nextEventTime());
  if (host_) {
    target = host_->idle(*this, kind, target);
  } else if (target == kNever) {
    // Without a host nothing can arrive from outside: let a little time pass.
    target = now() + kMillisecond;
  }
  const Nanos resume = later(target, now());
  // Restored when the wait ends, also by an exception (caught and passed
  // on rather than held by a guard object, which would cost a guarded stack
  // frame under AddressSanitizer at every wait).
  const Nanos saved = inputArrivesAt_;
  setInputArrival(resume);
  try {
    advanceTo(resume);
  } catch (...) {
    setInputArrival(saved);
    throw;
  }
  setInputArrival(saved);
}

void Machine::setInputArrival(Nanos t) {
  // The keyboard's next event depends on it while host input is queued;
  // input queued later moves that event anyway.
  if (t != inputArrivesAt_ && !devices_->input.events.empty()) toldMoved_ = true;
  inputArrivesAt_ = t;
}

void Machine::polled(PollKind kind, uint64_t value, Nanos nextChange, int inARow) {
  pollInThisCall_ = true;
  pollChange_ = earlier(pollChange_, nextChange);
  PollRecord& rec = polls_[static_cast<size_t>(kind)];
  const bool same = rec.valid && rec.value == value && rec.activity == activity_;
  rec = PollRecord{true, value, activity_, same ? rec.reads + 1 : 1};
  if (rec.reads >= inARow) {
    idleRequested_ = true;
    idleKind_ = kind;
    idleTarget_ = earlier(idleTarget_, nextChange);
  }
}

void Machine::finishCall(Nanos cost) {
  // A machine behind the wall clock (the host woke late) catches up, but not
  // past the next change of a status the program just read: a program
  // waiting for the 64 µs of a vertical retrace must not miss it because of
  // host jitter.
  const Nanos catchUpLimit = pollChange_;
  pollChange_ = kNever;
  waitedForChange_ = false;
  if (idleRequested_) {
    idleRequested_ = false;
    const Nanos until = idleTarget_;
    idleTarget_ = kNever;
    const Nanos start = now();
    waitForEvent(idleKind_, until);
    waitedForChange_ = now() == until && until == catchUpLimit;
    if (now() > start) return;  // the wait took longer than the call itself
  }
  advanceBy(cost, catchUpLimit);  // the call itself already did the host's chores
}

void Machine::advanceTo(Nanos target) {
  for (;;) {
    const Nanos t = nextEventTime();
    if (t > target) break;
    if (t > now()) devices_->clock.now = t;
    for (size_t i = 0; i < timed_.size(); ++i) {
      TimedDevice* d = timed_[i];
      if (d->nextEvent() <= now()) d->onEvent(now());
    }
    toldMoved_ = true;  // acting moves a device's next event on
    deliverPendingInterrupts();
  }
  if (target > now()) devices_->clock.now = target;
  deliverPendingInterrupts();
}

void Machine::deliverRequestedInterrupts() {
  while (interruptFlag_ && (pic_.requests() & ~pic_.mask()) != 0) {
    const auto irq = pic_.nextDeliverable();
    if (!irq) break;
    pic_.acknowledge(*irq);
    const uint8_t vec = static_cast<uint8_t>(8 + *irq);
    const std::shared_ptr<const RoutineEntry> entry = routineFor(vec);
    if (!entry) {
      // Nothing handles this line: the BIOS's catch-all acknowledges it.
      pic_.out(0x20, 0x20);
      continue;
    }
    Registers regs;
    FlagRestore restore(interruptFlag_, false);
    entry->routine(regs);
  }
}

MachineScope::MachineScope(Machine& machine) : previous_(g_current) { g_current = &machine; }

MachineScope::~MachineScope() { g_current = previous_; }

}  // namespace kv9::pc
