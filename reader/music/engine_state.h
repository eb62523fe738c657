#pragma once
// The player's state, shared by the timer interrupt and the foreground: the
// timing values, the position in the song, and the four channels. The
// foreground writes it only while the handler is not installed.

#include <array>
#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::reader::music {

struct ChannelState {
  uint8_t sampleNumber = 0;      // last sample number given (0: none yet)
  uint8_t volume = 0;            // 0-64
  uint8_t instrumentVolume = 0;  // of the last note naming a sample, or the last effect C
  uint16_t period = 0;           // Amiga period units
  uint16_t step = 0;             // 8.8 fixed point: source bytes per output sample
  uint8_t fraction = 0;          // fractional part of the play position
  uint16_t position = 0;         // the current byte of the sample data
  uint16_t end = 0;              // where the current pass ends
  uint16_t loopStart = 0;        // 0: no loop
  uint16_t loopEnd = 0;
  pc::FarPtr data;               // the sample being played; null: silent
  uint8_t effect = 0;            // of the last note read
  uint8_t parameter = 0;
};

struct EngineState {
  bool playing = false;
  uint16_t divisor = 0;            // PIT channel 0
  uint32_t stepDividend = 0;       // a period's step is this div the period
  uint16_t interruptsPerTick = 0;
  uint16_t interruptCountdown = 0;
  uint8_t speed = 6;               // ticks per row
  uint8_t tickCountdown = 6;
  uint16_t songPosition = 1;       // 1-based into OrderList
  uint16_t notePosition = 1;       // 1 + 4 × notes read from the pattern
  pc::FarPtr notePointer;          // the next note in the current pattern
  uint16_t outputPort = 0;         // the DSP write port
  bool dspAwaitsOutput = false;    // direct output (10h) was sent, its byte not yet
  pc::FarPtr savedTimerVector;     // INT 8 as found at start-up
  uint8_t savedInterruptMask = 0;  // port 21h as found when playing started
  pc::FarPtr handlerAddress;       // where the machine calls ModuleTimerHandler
};

extern EngineState Engine;
extern std::array<ChannelState, 4> Channels;

// Divisor, step dividend and interrupts per tick for an output rate in Hz.
void SetTiming(uint16_t rate);
// The 8.8 step a period plays with.
uint16_t StepFor(uint16_t period);

}  // namespace kv9::reader::music
