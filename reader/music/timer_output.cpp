#include "reader/music/timer_output.h"

#include "platform/hw/dsp_io.h"
#include "platform/hw/interrupt_vectors.h"
#include "platform/hw/pic_control.h"
#include "platform/hw/timer_rate.h"
#include "platform/pc.h"
#include "reader/music/engine_state.h"
#include "reader/music/mixer.h"
#include "reader/music/module_loader.h"
#include "reader/music/module_tables.h"
#include "reader/music/music.h"
#include "reader/music/tracker.h"

namespace kv9::reader::music {
namespace {

constexpr uint8_t kTimerVector = 0x08;
constexpr uint8_t kTimerAndKeyboard = (1u << hw::kTimerIrq) | (1u << hw::kKeyboardIrq);  // in the PIC mask

constexpr uint8_t kTimeConstant = 0xCE;
constexpr uint8_t kSilence = 0x80;  // the unsigned 8-bit centre
constexpr uint32_t kStartDspReads = 60000;
// The handler's DSP waits are bounded too: a DSP that stays busy loses a
// byte rather than holding the machine in the interrupt.
constexpr uint32_t kHandlerDspReads = 32;

// The engine keeps the DSP's write port; the DSP calls take the card's base.
uint16_t DspBase() { return static_cast<uint16_t>(Engine.outputPort - hw::dsp::kWrite); }

}  // namespace

void ModuleTimerHandler() {
  const std::span<const uint8_t> memory = pc::conventionalMemory();
  // The command goes first so that the DSP is ready again after the mixing.
  // A DSP that stayed busy before the byte still waits for it: then this
  // interrupt's byte is that argument, and no new command goes between.
  if (!Engine.dspAwaitsOutput) {
    Engine.dspAwaitsOutput = hw::writeDsp(DspBase(), hw::dsp::kDirectOutput, kHandlerDspReads);
  }
  const uint8_t output = MixOutputByte(Channels, memory);
  if (Engine.dspAwaitsOutput && hw::writeDsp(DspBase(), output, kHandlerDspReads)) Engine.dspAwaitsOutput = false;

  Engine.interruptCountdown = static_cast<uint16_t>(Engine.interruptCountdown - 1);
  if (Engine.interruptCountdown == 0) {
    Engine.interruptCountdown = Engine.interruptsPerTick;
    RunTick(memory);
  }
  // The previous INT 8 handler is not called.
  hw::endOfInterrupt();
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

  hw::writeDsp(DspBase(), hw::dsp::kTimeConstant, kStartDspReads);
  hw::writeDsp(DspBase(), kTimeConstant, kStartDspReads);

  Engine.savedInterruptMask = hw::picMask();
  hw::setPicMask(static_cast<uint8_t>(Engine.savedInterruptMask & ~kTimerAndKeyboard));

  hw::setVector(kTimerVector, Engine.handlerAddress);
  hw::setTimerDivisor(Engine.divisor & 0xFF);  // only the low byte reaches the timer

  hw::setSpeakerGate(true);
  hw::holdSpeakerTimer();
  Engine.playing = true;
}

void InitMusic() {
  Engine = EngineState{};
  Engine.savedTimerVector = hw::getVector(kTimerVector);
  Engine.handlerAddress = pc::addHandler(ModuleTimerHandler);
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
  hw::setPicMask(0xFF);
  hw::restoreTimerRate();
  hw::setVector(kTimerVector, Engine.savedTimerVector);
  // A direct output still owed its byte gets silence, so that the next
  // command the DSP receives is not taken for that byte.
  if (Engine.dspAwaitsOutput) hw::writeDsp(DspBase(), kSilence, kStartDspReads);
  Engine.dspAwaitsOutput = false;
  hw::setPicMask(static_cast<uint8_t>(Engine.savedInterruptMask & ~kTimerAndKeyboard));
  hw::setSpeakerGate(false);
  ReleaseModule();
}

}  // namespace kv9::reader::music
