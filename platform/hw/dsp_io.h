#pragma once
// Talking to the Sound Blaster's DSP from a program: its reset, and bytes
// written and read with a bounded number of status polls, so that a card
// that stops answering never holds the program. Ports are given by the
// card's base port (220h, ...); dsp:: names the offsets and commands.

#include <cstdint>
#include <optional>

#include "platform/machine/sound_blaster.h"

namespace kv9::hw {

namespace dsp = pc::dsp;

// Polls the write status (base + 0Ch) until bit 7 (busy) is clear, at most
// `polls` times; false when the DSP stayed busy.
bool waitDspWritable(uint16_t base, uint32_t polls);
// A command or data byte, once the DSP is ready; false (nothing written)
// when it stayed busy through `polls` polls.
bool writeDsp(uint16_t base, uint8_t value, uint32_t polls);
// Polls the read status (base + 0Eh) until bit 7 (data available) is set,
// at most `polls` times, then reads the data byte; none when nothing came.
std::optional<uint8_t> readDsp(uint16_t base, uint32_t polls);
// The reset pulse: 1 to the reset port, `holdReads` reads of it as the
// delay, then 0. The DSP answers AAh about 100 µs later.
void pulseDspReset(uint16_t base, int holdReads);
// A reset held for four reads, then up to six bounded reads for the AAh
// answer: true when a DSP at `base` answered.
bool resetDsp(uint16_t base);

}  // namespace kv9::hw
