#include "platform/machine/sound_blaster.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

using namespace dsp;

constexpr uint8_t kBit7 = 0x80;
constexpr uint8_t kIdleBits = 0x7F;  // the status ports' other bits read as ones

// How many argument bytes follow each command of the DSP's set.
size_t argumentBytes(uint8_t command) {
  switch (command) {
    case 0x10:  // direct 8-bit output
    case 0x38:  // MIDI output
    case 0x40:  // time constant
    case 0xE0:  // identification
    case 0xE4:  // write test register
      return 1;
    case 0x14:  // 8-bit single-cycle DMA output
    case 0x16:
    case 0x17:  // 2-bit ADPCM output
    case 0x24:  // 8-bit DMA input
    case 0x48:  // block size for auto-initialised transfers
    case 0x74:
    case 0x75:
    case 0x76:
    case 0x77:  // 4- and 2.6-bit ADPCM output
    case 0x80:  // silence block
      return 2;
    default:
      return 0;
  }
}

// A command the card does not carry out is told once per code on the host's
// console in a debug build, so that a program that relies on it shows.
void reportUnknownCommand(uint8_t command) {
#ifndef NDEBUG
  static std::array<std::atomic<bool>, 256> reported{};
  if (reported[command].exchange(true)) return;
  std::fprintf(stderr, "Sound Blaster: DSP command %02Xh is not known here; ignored\n", command);
#else
  (void)command;
#endif
}

}  // namespace

SoundBlaster::SoundBlaster(Machine& machine, Dma& dma, SoundSignal& signal)
    : machine_(machine),
      dma_(dma),
      signal_(signal),
      carry_(signal.state().dsp),
      base_(machine.profile().blasterBase),
      irq_(machine.profile().blasterIrq & 7),
      dmaChannel_(machine.profile().blasterDma & 3) {
  // A program started by another finds the card as its parent left it.
  signal_.setBlaster(machine_.now(), carry_.dac, carry_.speakerOn);
}

void SoundBlaster::catchUp(Nanos now) {
  if (initPending_ && now >= readyAt_) {
    initPending_ = false;
    answer(kResetAnswer);
  }
}

bool SoundBlaster::writeBusy(Nanos now) const { return resetLine_ || initPending_ || now < busyUntil_; }

uint8_t SoundBlaster::in(uint16_t port) {
  const Nanos now = machine_.now();
  catchUp(now);
  switch (static_cast<uint16_t>(port - base_)) {
    case kReadData:
      if (answerCount_ > 0) {
        lastRead_ = answers_[answerHead_];
        answerHead_ = (answerHead_ + 1) % answers_.size();
        --answerCount_;
      }
      return lastRead_;  // with nothing new the data latch keeps its last byte
    case kWrite: {
      const bool busy = writeBusy(now);
      const uint8_t value = busy ? uint8_t{0xFF} : kIdleBits;
      Nanos change = kNever;
      if (busy && !resetLine_) change = initPending_ ? later(busyUntil_, readyAt_) : busyUntil_;
      machine_.polled(PollKind::Status, (uint64_t{port} << 8) | value, change);
      return value;
    }
    case kReadStatus: {
      irqLine_ = false;  // reading this port acknowledges the 8-bit interrupt
      const uint8_t value = answerCount_ > 0 ? uint8_t{kIdleBits | kBit7} : kIdleBits;
      machine_.polled(PollKind::Status, (uint64_t{port} << 8) | value, initPending_ ? readyAt_ : kNever);
      return value;
    }
    default:
      return 0xFF;  // the reset port is write-only
  }
}

void SoundBlaster::out(uint16_t port, uint8_t value) {
  const Nanos now = machine_.now();
  catchUp(now);
  switch (static_cast<uint16_t>(port - base_)) {
    case kReset:
      reset((value & 1) != 0);
      break;
    case kWrite:
      if (resetLine_ || initPending_) break;  // the DSP is not running yet
      busyUntil_ = now + kBusyTime;
      accept(value);
      break;
    default:
      break;
  }
}

void SoundBlaster::reset(bool line) {
  const Nanos now = machine_.now();
  if (line && !resetLine_) {
    resetLine_ = true;
    initPending_ = false;
    answerCount_ = 0;
    inCommand_ = false;
    irqLine_ = false;
    transfer_ = Transfer::Idle;
    halted_ = false;
    nextAt_ = kNever;
    eventMoved();
    carry_.speakerOn = false;
    setDac(now, 0x80);
  } else if (!line && resetLine_) {
    resetLine_ = false;
    initPending_ = true;
    readyAt_ = now + kResetTime;
  }
}

void SoundBlaster::accept(uint8_t value) {
  if (!inCommand_) {
    command_ = value;
    argsWanted_ = argumentBytes(value);
    argsHave_ = 0;
    if (argsWanted_ == 0) {
      execute();
    } else {
      inCommand_ = true;
    }
    return;
  }
  args_[argsHave_++] = value;
  if (argsHave_ == argsWanted_) {
    inCommand_ = false;
    execute();
  }
}

void SoundBlaster::execute() {
  const Nanos now = machine_.now();
  switch (command_) {
    case kDirectOutput:
      setDac(now, args_[0]);
      break;
    case kDmaOutput:
      startDma(static_cast<uint32_t>(args_[0] | (args_[1] << 8)) + 1);
      break;
    case kDirectInput:
      answer(0x80);  // direct input: nothing at the microphone
      break;
    case kTimeConstant:
      timeConstant_ = args_[0];
      break;
    case kHaltDma:
      if (transfer_ != Transfer::Idle && !halted_) {
        halted_ = true;
        haltedLeft_ = std::max<Nanos>(nextAt_ - now, 0);
        eventMoved();
      }
      break;
    case kContinueDma:
      if (halted_) {
        halted_ = false;
        nextAt_ = now + haltedLeft_;
        eventMoved();
      }
      break;
    case kSpeakerOn:
      setSpeaker(true);
      break;
    case kSpeakerOff:
      setSpeaker(false);
      break;
    case kSpeakerStatus:
      answer(carry_.speakerOn ? 0xFF : 0x00);
      break;
    case kIdentify:
      answer(static_cast<uint8_t>(~args_[0]));
      break;
    case kVersion:
      answer(kVersionMajor);
      answer(kVersionMinor);
      break;
    case kWriteTest:
      testRegister_ = args_[0];
      break;
    case kReadTest:
      answer(testRegister_);
      break;
    case kRaiseIrq:
      raiseIrq();
      break;
    default:
      reportUnknownCommand(command_);  // accepted with its arguments, no effect here
      break;
  }
}

void SoundBlaster::answer(uint8_t value) {
  if (answerCount_ == answers_.size()) return;  // the DSP's output buffer is full
  answers_[(answerHead_ + answerCount_) % answers_.size()] = value;
  ++answerCount_;
}

void SoundBlaster::setDac(Nanos time, uint8_t value) {
  carry_.dac = value;
  signal_.setBlaster(time, value, carry_.speakerOn);
}

void SoundBlaster::setSpeaker(bool on) {
  carry_.speakerOn = on;
  signal_.setBlaster(machine_.now(), carry_.dac, on);
}

void SoundBlaster::startDma(uint32_t length) {
  transfer_ = Transfer::Playing;
  halted_ = false;
  remaining_ = length;
  period_ = samplePeriod(timeConstant_);
  nextAt_ = machine_.now();  // the DSP asks for its first byte at once
  eventMoved();
}

Nanos SoundBlaster::nextEvent() const { return transfer_ != Transfer::Idle && !halted_ ? nextAt_ : kNever; }

void SoundBlaster::onEvent(Nanos now) {
  while (transfer_ != Transfer::Idle && !halted_ && nextAt_ <= now) {
    if (transfer_ == Transfer::Ending) {
      endBlock();
      break;
    }
    const auto byte = dma_.readFromMemory(dmaChannel_);
    if (byte) {
      setDac(nextAt_, byte->value);
      --remaining_;
      // The block ends with the DSP's own count, or earlier when the
      // controller signals its terminal count.
      if (remaining_ == 0 || byte->terminalCount) transfer_ = Transfer::Ending;
    }
    // Without an answer from the controller the request stays up and the DAC
    // holds; the DSP asks again next period.
    nextAt_ += period_;
  }
}

void SoundBlaster::endBlock() {
  transfer_ = Transfer::Idle;
  nextAt_ = kNever;
  eventMoved();
  raiseIrq();
}

void SoundBlaster::raiseIrq() {
  // The line is edge-triggered at the PIC: a new edge needs an acknowledge first.
  if (irqLine_) return;
  irqLine_ = true;
  machine_.pic().raise(irq_);
}

}  // namespace kv9::pc
