// What a frame of the intro costs in video memory: a 64 000-byte mode 13h
// picture, a 16 000-byte write-mode-1 page copy and a 9 600-byte band shift,
// each byte by byte through pc::poke/pc::peek (as programs did before the
// block operations) and as one block call. The intro does these at 70 Hz:
// the block calls should stay well under 0.1 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/vga.h"
#include "platform/pc.h"

namespace {

using namespace kv9::pc;

constexpr uint16_t kWindow = 0xA000;

// A machine with its VGA, current for the pc:: calls.
struct VideoMachine {
  SharedDevices devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  Machine machine{devices.block()};
  Vga vga{machine, devices.block().vga, true};
  MachineScope scope{machine};
  VgaState& s = devices.block().vga;

  // Mode 13h: chain 4, all planes, write mode 0.
  void chained() {
    s.sequencer[seq::kMemoryMode] = 0x0E;
    s.sequencer[seq::kMapMask] = 0x0F;
    s.graphics[gc::kMisc] = 0x05;
    s.graphics[gc::kMode] = 0x40;
    s.graphics[gc::kBitMask] = 0xFF;
  }
  // Unchained (mode X) with write mode 1: the latches go to all planes.
  void latchCopy() {
    chained();
    s.sequencer[seq::kMemoryMode] = 0x06;
    s.graphics[gc::kMode] = 0x41;
  }
};

std::vector<uint8_t> picture() {
  std::vector<uint8_t> bytes(64000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  return bytes;
}

// Runs `frame` once per iteration on a machine in the register state `mode` sets.
template <typename Frame>
void Measure(benchmark::State& state, void (VideoMachine::*mode)(), Frame frame) {
  VideoMachine m;
  (m.*mode)();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
}

void PictureBytesThroughPoke(benchmark::State& state) {
  const std::vector<uint8_t> bytes = picture();
  Measure(state, &VideoMachine::chained, [&] {
    for (size_t i = 0; i < bytes.size(); ++i) poke(kWindow, static_cast<uint16_t>(i), bytes[i]);
  });
}
BENCHMARK(PictureBytesThroughPoke)->Unit(benchmark::kMicrosecond);

void PictureCopyToMemory(benchmark::State& state) {
  const std::vector<uint8_t> bytes = picture();
  Measure(state, &VideoMachine::chained, [&] { copyToMemory(kWindow, 0, bytes); });
}
BENCHMARK(PictureCopyToMemory)->Unit(benchmark::kMicrosecond);

// Page 0 of the unchained layout to page 2, through the latches.
void LatchCopyBytes(benchmark::State& state) {
  Measure(state, &VideoMachine::latchCopy, [] {
    for (uint16_t i = 0; i < 16000; ++i) poke(kWindow, static_cast<uint16_t>(32000 + i), peek(kWindow, i));
  });
}
BENCHMARK(LatchCopyBytes)->Unit(benchmark::kMicrosecond);

void LatchCopyMoveMemory(benchmark::State& state) {
  Measure(state, &VideoMachine::latchCopy, [] { moveMemory(kWindow, 32000, kWindow, 0, 16000); });
}
BENCHMARK(LatchCopyMoveMemory)->Unit(benchmark::kMicrosecond);

// Rows 30-59 of mode 13h move up to rows 0-29.
void BandShiftBytes(benchmark::State& state) {
  Measure(state, &VideoMachine::chained, [] {
    for (uint16_t i = 0; i < 9600; ++i) poke(kWindow, i, peek(kWindow, static_cast<uint16_t>(9600 + i)));
  });
}
BENCHMARK(BandShiftBytes)->Unit(benchmark::kMicrosecond);

void BandShiftMoveMemory(benchmark::State& state) {
  Measure(state, &VideoMachine::chained, [] { moveMemory(kWindow, 0, kWindow, 9600, 9600); });
}
BENCHMARK(BandShiftMoveMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
