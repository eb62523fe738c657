/*
 * Drives the player from outside, as the hardware and DOS would. Play resets the interrupt count,
 * RunInterrupts advances machine time and adds to it, and RunToRow works out from it how far is
 * left to go.
 */
#include "reader/music/tests/music_fixture.h"

#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/music/engine_state.h"
#include "reader/music/music.h"

namespace kv9::reader::music::testing {

MusicTest::MusicTest() {
  sound = pc::installSound(machine);
  InitMusic();
}

MusicTest::~MusicTest() { StopMusic(); }

void MusicTest::InstallBlaster(uint16_t base) {
  // The old card goes first, and the new base must be in the profile before installSound builds
  // the next one.
  sound.reset();
  devices.block().profile.blasterBase = base;
  sound = pc::installSound(machine);
}

uint8_t MusicTest::Play(const ModuleBuilder& module, const std::string& file) {
  writeHostFile(file, module.bytes());
  interrupts = 0;
  return PlayModule(file, 0x22C, 8000);
}

std::vector<uint8_t> MusicTest::RunInterrupts(int count) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Past the timer's next interrupt, and past the handler's own port time.
    machine.waitUntil(machine.pit().nextEvent() + 30 * pc::kMicrosecond);
    out.push_back(dac());
  }
  interrupts += count;
  return out;
}

// Counts from Play: row 3 is interrupt 801 + 3 * 960 = 3681. A row already passed would give a
// negative count, which RunInterrupts cannot take.
void MusicTest::RunToRow(int row) { RunInterrupts(kRowZeroInterrupt + row * kRowInterrupts - interrupts); }

namespace {

pc::Registers CallWithName(uint16_t ax, const std::string& name) {
  const pc::FarPtr at = rtl::Runtime::current().transferArea();
  // Runs one step past the name to write the zero byte that ends a DOS path.
  for (size_t i = 0; i <= name.size(); ++i) {
    pc::poke(at.segment, static_cast<uint16_t>(at.offset + i), i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  }
  pc::Registers r;
  r.ax = ax;
  r.ds = at.segment;
  r.dx = at.offset;
  pc::intr(0x21, r);
  return r;
}

}  // namespace

uint16_t MusicTest::OpenFile(const std::string& name) {
  const pc::Registers r = CallWithName(0x3D00, name);
  // With carry set, AX holds an error code and not a handle.
  return r.carry() ? 0 : r.ax;
}

void MusicTest::DeleteFile(const std::string& name) { CallWithName(0x4100, name); }

uint8_t MusicTest::dac() { return sound->blaster() ? sound->blaster()->dac() : 0; }

}  // namespace kv9::reader::music::testing
