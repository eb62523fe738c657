// The mixing of one output byte with four sounding channels: the timer
// interrupt has 125 µs for all its work on the target machine; here the
// mixing should stay below 0.2 µs a byte.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/sound_hardware.h"
#include "platform/pc.h"
#include "reader/music/engine_state.h"
#include "reader/music/mixer.h"
#include "reader/music/music.h"

namespace kv9::reader::music {
namespace {

constexpr uint32_t kConventional = 0xA0000;
constexpr uint16_t kSampleBytes = 20000;

// Four looped samples at different pitches, as a module plays them.
void SetChannels(std::span<ChannelState, 4> channels) {
  const std::array<uint16_t, 4> steps{267, 400, 133, 601};
  for (size_t ch = 0; ch < channels.size(); ++ch) {
    ChannelState& c = channels[ch];
    c.data = pc::FarPtr::fromLinear(0x20000 + static_cast<uint32_t>(ch) * kSampleBytes);
    c.end = kSampleBytes;
    c.loopStart = 1000;
    c.loopEnd = kSampleBytes;
    c.step = steps[ch];
    c.volume = 48;
  }
}

void BM_MixFourChannels(benchmark::State& state) {
  std::vector<uint8_t> memory(kConventional);
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 7919 >> 5);
  std::array<ChannelState, 4> channels{};
  SetChannels(channels);
  constexpr int kBytes = 8000;  // one second of output
  for (auto _ : state) {
    unsigned sum = 0;
    for (int i = 0; i < kBytes; ++i) sum += MixOutputByte(channels, memory);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kBytes);
  for (const ChannelState& c : channels) {
    if (c.data.isNull()) state.SkipWithError("a channel fell silent");
  }
}
BENCHMARK(BM_MixFourChannels)->Unit(benchmark::kMicrosecond);

// The whole interrupt between ticks on the emulated PC: the DSP waits and
// writes, the mixing, the end of interrupt (host time per interrupt).
void BM_TimerInterruptBetweenTicks(benchmark::State& state) {
  auto devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::Machine machine(devices.block());
  pc::MachineScope scope(machine);
  auto sound = pc::installSound(machine);
  SetChannels(Channels);
  Engine.outputPort = 0x22C;
  Engine.interruptsPerTick = 0xFFFF;
  pc::disableInterrupts();
  for (auto _ : state) {
    Engine.interruptCountdown = 0xFFFF;  // no tick
    ModuleTimerHandler();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimerInterruptBetweenTicks);

}  // namespace
}  // namespace kv9::reader::music
