#pragma once
// The sample player's state, shared by the IRQ 7 handler and the
// foreground. The foreground changes the transfer fields only with
// interrupts disabled (PlaySample), so a block end of a halted transfer
// cannot start a block of the new sample early.

#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::intro::sound {

struct BlasterState {
  uint16_t basePort = 0;       // the DSP's base port found by the scan; 0: none
  pc::FarPtr buffer;           // the sample being played
  uint16_t total = 0;          // its length, bytes
  uint16_t programmed = 0;     // bytes already handed to the DMA controller
  pc::FarPtr savedVector;      // INT 0Fh as InitBlaster found it
  pc::FarPtr handlerAddress;   // where the machine calls SampleInterrupt
};

extern BlasterState Blaster;

// Program start: no card, nothing playing, SampleIdle false.
void ResetBlasterState();

// Hands the next block of the sample to the DMA controller and the DSP.
void StartBlock();

}  // namespace kv9::intro::sound
