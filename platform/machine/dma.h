#pragma once
// The 8237 DMA controller of the PC/AT's first four channels (8-bit
// transfers): ports 00h-0Fh and the page registers 87h, 83h, 81h, 82h.
// A device on a channel takes bytes one at a time with readFromMemory, as
// a DACK cycle would. The 16-bit address counts within its 64 KiB page: the
// page register is never carried into, as on the real controller.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/machine/memory.h"
#include "platform/machine/ports.h"

namespace kv9::pc {

class Dma : public PortDevice {
 public:
  static constexpr int kChannels = 4;
  // The page register port of each channel.
  static constexpr std::array<uint16_t, kChannels> kPagePorts{0x87, 0x83, 0x81, 0x82};

  enum class TransferType : uint8_t { Verify = 0, Write = 1, Read = 2, Invalid = 3 };

  struct Transfer {
    uint8_t value = 0xFF;
    bool terminalCount = false;  // this byte was the last of the programmed count
  };

  explicit Dma(Memory& memory) : memory_(memory) {}

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

  // Whether `channel` would answer a request now: enabled, unmasked and
  // programmed for a transfer from memory to the device.
  bool readyToRead(int channel) const;
  // One byte from memory to the device on `channel` (nothing when it is not
  // ready). After the terminal count the channel masks itself unless it
  // auto-initialises.
  std::optional<Transfer> readFromMemory(int channel);

  // The channel's registers as the controller holds them.
  uint32_t physicalAddress(int channel) const;
  uint16_t currentCount(int channel) const { return channels_[index(channel)].currentCount; }
  bool masked(int channel) const { return channels_[index(channel)].masked; }

 private:
  struct Channel {
    uint16_t baseAddress = 0, currentAddress = 0;
    uint16_t baseCount = 0, currentCount = 0;
    uint8_t mode = 0;
    uint8_t page = 0;
    bool masked = true;  // every channel is masked after power-on
  };
  static size_t index(int channel) { return static_cast<size_t>(channel) & 3; }
  static TransferType typeOf(uint8_t mode) { return static_cast<TransferType>((mode >> 2) & 3); }
  // One byte of a 16-bit register through the shared low/high flip-flop.
  uint8_t readHalf(uint16_t reg);
  void writeHalf(uint16_t& base, uint16_t& current, uint8_t value);
  void masterClear();

  Memory& memory_;
  std::array<Channel, kChannels> channels_{};
  bool flipFlopHigh_ = false;
  uint8_t command_ = 0;
  uint8_t status_ = 0;  // bits 0-3: terminal count reached, cleared when read
};

}  // namespace kv9::pc
