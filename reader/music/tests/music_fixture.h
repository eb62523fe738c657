#pragma once
// A machine with DOS, the BIOS timer tick and a Sound Blaster at 220h, the
// run-time library started and InitMusic done. Modules are written into
// the program's folder; the timer interrupt is run one interrupt at a time
// on machine time, and the DSP's output byte read after each.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/timer_bios.h"
#include "platform/machine/sound_hardware.h"
#include "platform/rtl/tests/rtl_fixture.h"
#include "reader/music/tests/module_builder.h"

namespace kv9::reader::music::testing {

// The interrupt that reads row 0 (tick countdown 6 at the start; the first
// interrupt runs a tick), and the interrupts of a row at speed 6.
inline constexpr int kRowZeroInterrupt = 801;
inline constexpr int kInterruptsPerTick = 160;
inline constexpr int kRowInterrupts = 6 * kInterruptsPerTick;

// Period 447 steps exactly one source byte per output sample at 8000 Hz.
inline constexpr uint16_t kUnitPeriod = 447;

class MusicTest : public rtl::testing::RtlTest {
 protected:
  MusicTest();
  ~MusicTest() override;

  // Replaces the Sound Blaster by one at `base` (0: none).
  void InstallBlaster(uint16_t base);
  // Writes the module as FILE and starts it; the result of PlayModule.
  uint8_t Play(const ModuleBuilder& module, const std::string& file = "test.mod");
  // Lets `count` timer interrupts happen; the DSP's byte after each.
  std::vector<uint8_t> RunInterrupts(int count);
  // Runs until row `row` of the song has just been read, at speed 6.
  void RunToRow(int row);
  uint8_t dac();
  // INT 21h on a file of the program's folder: open for reading (the
  // handle, 0 on failure) and delete.
  uint16_t OpenFile(const std::string& name);
  void DeleteFile(const std::string& name);

  pc::TimerBios timerBios{machine};
  std::unique_ptr<pc::SoundHardware> sound;
  int interrupts = 0;  // since Play
};

}  // namespace kv9::reader::music::testing
