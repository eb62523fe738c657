#pragma once
// Digitised sounds on the Sound Blaster, one sample at a time by DMA
// (channel 1, IRQ 7), each at its own rate; nothing is mixed.
//
//   InitBlaster      scans 210h-280h for a DSP; when one answers: speaker on,
//                    the IRQ 7 handler installed, IRQ 7 unmasked
//   SetSampleRate    the DSP's time constant for a rate in Hz
//   PlaySample       starts a buffer in conventional memory from its first
//                    byte; the card's interrupt chains its blocks
//   HaltSample       halts the transfer under way
//   ShutdownBlaster  halt, the IRQ 7 vector and mask as found, speaker off
//
// SetSampleRate, PlaySample, HaltSample and ShutdownBlaster are for a card
// that was found (BlasterFound) only.

#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::intro::sound {

// A card answered the scan.
extern bool BlasterFound;
// No transfer is running: false at program start and while PlaySample's
// blocks play, true when the last block has ended. The scene's loader sets
// it true once the samples are in memory.
extern bool SampleIdle;

void InitBlaster();
void SetSampleRate(uint16_t rate);
// length: 1-65 535 bytes of unsigned 8-bit PCM at `buffer`.
void PlaySample(uint16_t length, pc::FarPtr buffer);
void HaltSample();
void ShutdownBlaster();

// The IRQ 7 handler at the end of each DMA block; nothing calls it directly.
void SampleInterrupt();

}  // namespace kv9::intro::sound
