#include "reader/music/timer_output.h"

#include "platform/pc.h"
#include "reader/music/dsp_wait.h"
#include "reader/music/engine_state.h"
#include "reader/music/mixer.h"
#include "reader/music/module_loader.h"
#include "reader/music/module_tables.h"
#include "reader/music/music.h"
#include "reader/music/tracker.h"

namespace kv9::reader::music {
namespace {

constexpr uint8_t kTimerVector = 0x08;
constexpr uint16_t kPicCommand = 0x20, kPicMask = 0x21;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kTimerAndKeyboard = 0x03;  // IRQ 0 and 1 in the PIC mask
constexpr uint16_t kPitChannel0 = 0x40, kPitControl = 0x43, kSpeakerPort = 0x61;
constexpr uint8_t kChannel0Square = 0x36;  // channel 0, low then high byte, mode 3
constexpr uint8_t kChannel2LowByte = 0x90; // channel 2, low byte only, mode 0
constexpr uint8_t kSpeakerBits = 0x03;     // timer-2 gate and speaker data

constexpr uint8_t kDspDirectOutput = 0x10;
constexpr uint8_t kDspTimeConstant = 0x40;
constexpr uint8_t kTimeConstant = 0xCE;
constexpr uint32_t kStartDspReads = 60000;
// The handler's DSP waits are bounded too: a DSP that stays busy loses a
// byte rather than holding the machine in the interrupt.
constexpr uint32_t kHandlerDspReads = 32;

void SetVector(uint8_t vector, pc::FarPtr address) {
  pc::Registers r;
  r.ax = pc::Registers::word(0x25, vector);
  r.ds = address.segment;
  r.dx = address.offset;
  pc::intr(0x21, r);
}

pc::FarPtr GetVector(uint8_t vector) {
  pc::Registers r;
  r.ax = pc::Registers::word(0x35, vector);
  pc::intr(0x21, r);
  return pc::FarPtr{r.es, r.bx};
}

void WritePicMask(uint8_t mask) {
  pc::disableInterrupts();
  pc::portOut(kPicMask, mask);
  pc::enableInterrupts();
}

void WriteDspSlow(uint16_t port, uint8_t value) {
  if (WaitDspReady(port, kStartDspReads)) pc::portOut(port, value);
}

}  // namespace

void ModuleTimerHandler() {
  const uint16_t port = Engine.outputPort;
  const std::span<const uint8_t> memory = pc::machine().memory().conventional();
  // The command goes first so that the DSP is ready again after the mixing.
  const bool commanded = WaitDspReady(port, kHandlerDspReads);
  if (commanded) pc::portOut(port, kDspDirectOutput);
  const uint8_t output = MixOutputByte(Channels, memory);
  if (commanded && WaitDspReady(port, kHandlerDspReads)) pc::portOut(port, output);

  Engine.interruptCountdown = static_cast<uint16_t>(Engine.interruptCountdown - 1);
  if (Engine.interruptCountdown == 0) {
    Engine.interruptCountdown = Engine.interruptsPerTick;
    RunTick(memory);
  }
  // The previous INT 8 handler is not called.
  pc::portOut(kPicCommand, kEndOfInterrupt);
}

void StartPlayback(uint16_t port) {
  Engine.notePosition = 1;
  Engine.interruptCountdown = 1;  // the first interrupt runs a tick at once
  EnterSongPosition(1);
  for (ChannelState& c : Channels) {
    c = ChannelState{};
    c.volume = 64;
  }
  Engine.outputPort = port;

  WriteDspSlow(port, kDspTimeConstant);
  WriteDspSlow(port, kTimeConstant);

  Engine.savedInterruptMask = pc::portIn(kPicMask);
  WritePicMask(static_cast<uint8_t>(Engine.savedInterruptMask & ~kTimerAndKeyboard));

  SetVector(kTimerVector, Engine.handlerAddress);
  pc::portOut(kPitControl, kChannel0Square);
  pc::portOut(kPitChannel0, static_cast<uint8_t>(Engine.divisor & 0xFF));
  pc::portOut(kPitChannel0, 0);

  pc::portOut(kSpeakerPort, static_cast<uint8_t>(pc::portIn(kSpeakerPort) | kSpeakerBits));
  pc::portOut(kPitControl, kChannel2LowByte);  // no count follows: the speaker stays silent
  Engine.playing = true;
}

void InitMusic() {
  Engine = EngineState{};
  Engine.savedTimerVector = GetVector(kTimerVector);
  Engine.handlerAddress = pc::machine().addHandler(ModuleTimerHandler);
  Channels.fill(ChannelState{});
  ClearModuleTables();
}

uint8_t PlayModule(const rtl::String& fileName, uint16_t port, uint16_t rate) {
  StopMusic();  // the handler must not run while the tables are loaded
  SetTiming(rate);
  if (port == 0) return kModuleNoDevice;
  const uint8_t loaded = LoadModule(fileName);
  if (loaded != kModulePlaying) return loaded;
  StartPlayback(port);
  return kModulePlaying;
}

void StopMusic() {
  if (!Engine.playing) return;
  Engine.playing = false;
  WritePicMask(0xFF);
  pc::portOut(kPitControl, kChannel0Square);
  pc::portOut(kPitChannel0, 0);  // divisor 65 536: 18.2 Hz
  pc::portOut(kPitChannel0, 0);
  SetVector(kTimerVector, Engine.savedTimerVector);
  WritePicMask(static_cast<uint8_t>(Engine.savedInterruptMask & ~kTimerAndKeyboard));
  pc::portOut(kSpeakerPort, static_cast<uint8_t>(pc::portIn(kSpeakerPort) & ~kSpeakerBits));
  ReleaseModule();
}

}  // namespace kv9::reader::music
