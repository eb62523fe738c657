#pragma once
// The Sound Blaster's digital sound processor (a DSP of version 2.01, the
// card the programs were written for) at the profile's base port:
//
//   base + 06h  write: reset (1, then 0; the DSP answers AAh about 100 µs later)
//   base + 0Ah  read:  data from the DSP
//   base + 0Ch  write: command or data byte; read: write status (bit 7 busy)
//   base + 0Eh  read:  read status (bit 7 data available), acknowledges the
//                      8-bit DMA interrupt
//
// Commands: 10h direct 8-bit output, 40h time constant, 14h single-cycle
// 8-bit DMA output (length − 1 follows, low byte first), D0h halt DMA, D4h
// continue DMA, D1h/D3h speaker on/off, D8h speaker status, E0h
// identification, E1h version, E4h/E8h test register, F2h raise the
// interrupt. Other commands of the DSP's set take their argument bytes and
// do nothing here; bytes that are no command at all are ignored.
//
// During DMA output the DSP takes one byte from its DMA channel every
// sample period, 1 000 000 / (256 − time constant) per second, and raises
// its IRQ when the block's period after the last byte ends.

#include <array>
#include <cstdint>

#include "platform/machine/dma.h"
#include "platform/machine/ports.h"
#include "platform/machine/sound_signal.h"
#include "platform/machine/timed_device.h"
#include "platform/machine/types.h"

namespace kv9::pc {

class Machine;

// The DSP's ports (offsets from the card's base port) and the commands
// written to base + 0Ch.
namespace dsp {
inline constexpr uint16_t kReset = 0x06, kReadData = 0x0A, kWrite = 0x0C, kReadStatus = 0x0E;
inline constexpr uint8_t kDirectOutput = 0x10, kDmaOutput = 0x14, kDirectInput = 0x20, kTimeConstant = 0x40,
                         kHaltDma = 0xD0, kSpeakerOn = 0xD1, kSpeakerOff = 0xD3, kContinueDma = 0xD4,
                         kSpeakerStatus = 0xD8, kIdentify = 0xE0, kVersion = 0xE1, kWriteTest = 0xE4,
                         kReadTest = 0xE8, kRaiseIrq = 0xF2;
inline constexpr uint8_t kResetAnswer = 0xAA;
}  // namespace dsp

class SoundBlaster : public PortDevice, public TimedDevice {
 public:
  static constexpr Nanos kResetTime = 100 * kMicrosecond;  // from the end of reset to the AAh answer
  static constexpr Nanos kBusyTime = 3 * kMicrosecond;     // the DSP digests a written byte
  static constexpr uint8_t kVersionMajor = 2, kVersionMinor = 1;

  SoundBlaster(Machine& machine, Dma& dma, SoundSignal& signal);

  uint16_t base() const { return base_; }

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

  Nanos nextEvent() const override;
  void onEvent(Nanos now) override;
  bool tellsWhenEventMoves() const override { return true; }

  // The sample period the time constant gives: (256 − tc) µs.
  static Nanos samplePeriod(uint8_t timeConstant) { return (256 - Nanos{timeConstant}) * kMicrosecond; }
  uint8_t timeConstant() const { return timeConstant_; }
  uint8_t dac() const { return carry_.dac; }
  bool speakerOn() const { return carry_.speakerOn; }
  bool dmaRunning() const { return transfer_ != Transfer::Idle && !halted_; }

 private:
  enum class Transfer : uint8_t { Idle, Playing, Ending };

  void catchUp(Nanos now);
  bool writeBusy(Nanos now) const;
  void reset(bool line);
  void accept(uint8_t value);
  void execute();
  void answer(uint8_t value);
  void setDac(Nanos time, uint8_t value);
  void setSpeaker(bool on);
  void startDma(uint32_t length);
  void endBlock();
  void raiseIrq();

  Machine& machine_;
  Dma& dma_;
  SoundSignal& signal_;
  DspCarryOver& carry_;  // DAC and speaker, kept in the shared block
  uint16_t base_;
  int irq_;
  int dmaChannel_;

  bool resetLine_ = false;
  bool initPending_ = false;  // the AAh answer is on its way
  Nanos readyAt_ = 0;         // end of the reset's initialisation
  Nanos busyUntil_ = 0;

  std::array<uint8_t, 8> answers_{};  // bytes waiting at the read-data port
  size_t answerHead_ = 0, answerCount_ = 0;
  uint8_t lastRead_ = 0xFF;

  bool inCommand_ = false;
  uint8_t command_ = 0;
  std::array<uint8_t, 2> args_{};
  size_t argsWanted_ = 0, argsHave_ = 0;

  uint8_t timeConstant_ = 0;
  uint8_t testRegister_ = 0;
  bool irqLine_ = false;  // the card holds its interrupt line up until acknowledged

  Transfer transfer_ = Transfer::Idle;
  bool halted_ = false;
  uint32_t remaining_ = 0;  // bytes of the block still to take
  Nanos period_ = 0;
  Nanos nextAt_ = kNever;   // the next byte (Playing) or the block's end (Ending)
  Nanos haltedLeft_ = 0;    // time to nextAt_ when D0h halted the transfer
};

}  // namespace kv9::pc
