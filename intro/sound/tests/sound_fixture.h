#pragma once
// A machine with DOS, the run-time library and the sound hardware, the
// sample player at its program-start state. The DMA controller's channel-1
// ports are watched, so a test sees every block as the player programmed it,
// and the DAC's output is read back from the sound signal.

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/machine/sound_hardware.h"
#include "platform/rtl/tests/rtl_fixture.h"

namespace kv9::intro::sound::testing {

// One block as the player wrote it to the DMA controller.
struct DmaBlock {
  uint32_t address = 0;  // page register and address, 20-bit
  uint16_t count = 0;    // bytes − 1
  friend bool operator==(const DmaBlock&, const DmaBlock&) = default;
};
std::ostream& operator<<(std::ostream& out, const DmaBlock& block);

// Forwards channel 1's ports to the DMA controller and records what is written.
class DmaPortLog : public pc::PortDevice {
 public:
  explicit DmaPortLog(pc::Dma& dma) : dma_(dma) {}
  uint8_t in(uint16_t port) override { return dma_.in(port); }
  void out(uint16_t port, uint8_t value) override;
  std::vector<DmaBlock> blocks;

 private:
  pc::Dma& dma_;
  int addressBytes_ = 0, countBytes_ = 0;
};

class SampleSoundTest : public rtl::testing::RtlTest {
 protected:
  SampleSoundTest();
  ~SampleSoundTest() override;

  // Replaces the Sound Blaster by one at `base` (0: none).
  void InstallBlaster(uint16_t base);
  // Bytes with no two neighbours equal (so each shows as a change of the
  // DAC), written at linear address `at`.
  std::vector<uint8_t> PlaceSample(uint32_t at, uint32_t length, uint8_t seed = 1);
  // Forgets the output so far.
  void DiscardOutput();
  // Lets machine time pass until SampleIdle (at most `limit`); the DAC bytes
  // played since the output was last read or discarded, one per change of
  // the output.
  std::vector<uint8_t> PlayUntilIdle(pc::Nanos limit = 10 * pc::kSecond);
  // The same for the next `span` of machine time.
  std::vector<uint8_t> PlayFor(pc::Nanos span);

  std::unique_ptr<pc::SoundHardware> sound;
  std::unique_ptr<DmaPortLog> dmaLog;

 private:
  void DrainSignal(std::vector<uint8_t>& into);
};

}  // namespace kv9::intro::sound::testing
