/*
 * Sets up a machine with a Sound Blaster and turns what the player does into data a test can
 * compare. Writes to the watched DMA ports pass through the log to the real controller, while the
 * log assembles their bytes into blocks. Output comes back as DAC bytes by emptying the signal's
 * queue of changes, so each change is reported once, to whichever call drains it first.
 */
#include "intro/sound/tests/sound_fixture.h"

#include "intro/sound/blaster_state.h"
#include "intro/sound/sample_playback.h"
#include "platform/pc.h"

namespace kv9::intro::sound::testing {

std::ostream& operator<<(std::ostream& out, const DmaBlock& block) {
  return out << std::hex << "{address " << block.address << "h, count " << block.count << "h}" << std::dec;
}

void DmaPortLog::out(uint16_t port, uint8_t value) {
  dma_.out(port, value);
  switch (port) {
    case 0x0C:
      // The next address and count bytes are low bytes again. After the first block, a new one
      // begins only at an address byte that follows such a write.
      addressBytes_ = countBytes_ = 0;
      break;
    case 0x02:
      if (addressBytes_ == 0) blocks.push_back({});
      // The low byte replaces the address and the high byte is merged in: 34h then 12h give 1234h,
      // and page 05h then makes it 51234h.
      blocks.back().address = addressBytes_++ == 0 ? value : blocks.back().address | (uint32_t{value} << 8);
      break;
    case 0x83:
      if (!blocks.empty()) blocks.back().address |= uint32_t{value} << 16;
      break;
    case 0x03:
      if (!blocks.empty()) {
        blocks.back().count = static_cast<uint16_t>(countBytes_++ == 0 ? value : blocks.back().count | (value << 8));
      }
      break;
    default:
      break;
  }
}

SampleSoundTest::SampleSoundTest() {
  ResetBlasterState();
  InstallBlaster(0x220);
}

SampleSoundTest::~SampleSoundTest() { machine.ports().unmap(dmaLog.get()); }

void SampleSoundTest::InstallBlaster(uint16_t base) {
  // The old log is unmapped while it still exists, because the port map was given its raw pointer.
  if (dmaLog) machine.ports().unmap(dmaLog.get());
  sound.reset();
  devices.block().profile.blasterBase = base;
  sound = pc::installSound(machine);
  dmaLog = std::make_unique<DmaPortLog>(sound->dma());
  machine.ports().map(0x02, 0x03, dmaLog.get());
  machine.ports().map(0x0A, 0x0C, dmaLog.get());
  machine.ports().map(0x83, 0x83, dmaLog.get());
}

std::vector<uint8_t> SampleSoundTest::PlaceSample(uint32_t at, uint32_t length, uint8_t seed) {
  std::vector<uint8_t> bytes(length);
  for (uint32_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(seed + 3 * i);
  std::span<uint8_t> memory = machine.memory().conventional();
  std::copy(bytes.begin(), bytes.end(), memory.begin() + at);
  return bytes;
}

void SampleSoundTest::DrainSignal(std::vector<uint8_t>& into) {
  pc::SoundState& state = sound->signal().state();
  while (const pc::SoundChange* change = pc::peekSoundChange(state)) {
    // Turns a signed level back into an unsigned DAC byte with silence at 80h: a level of −2 steps
    // gives 7Eh.
    into.push_back(static_cast<uint8_t>(change->level / pc::kDacStep + 0x80));
    pc::popSoundChange(state);
  }
}

void SampleSoundTest::DiscardOutput() {
  std::vector<uint8_t> played;
  DrainSignal(played);
}

std::vector<uint8_t> SampleSoundTest::PlayUntilIdle(pc::Nanos limit) {
  std::vector<uint8_t> played;
  const pc::Nanos end = machine.now() + limit;
  // If the player is already idle, nothing is drained and the result is empty. The limit is tested
  // between steps of a millisecond, so the wait can pass it by less than one step.
  while (!SampleIdle && machine.now() < end) {
    machine.waitUntil(machine.now() + pc::kMillisecond);
    DrainSignal(played);
  }
  return played;
}

std::vector<uint8_t> SampleSoundTest::PlayFor(pc::Nanos span) {
  std::vector<uint8_t> played;
  const pc::Nanos end = machine.now() + span;
  while (machine.now() < end) {
    machine.waitUntil(std::min(end, machine.now() + pc::kMillisecond));
    DrainSignal(played);
  }
  return played;
}

}  // namespace kv9::intro::sound::testing
