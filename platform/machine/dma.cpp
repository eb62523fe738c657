/*
 * Serves the registers and byte transfers of four DMA channels. A program sets up address, count,
 * mode and page through out(); readFromMemory then hands over one byte per call, steps the current
 * registers and, at the terminal count, records a status bit that in() reports. The 16-bit
 * registers pass through 8-bit ports in halves, low first after a clear. One flip-flop picks the
 * half for every channel and for reads and writes alike, so a program clears it through port 0Ch
 * or 0Dh before a pair of accesses.
 */
#include "platform/machine/dma.h"

namespace kv9::pc {
namespace {

constexpr uint8_t kCommandDisable = 0x04;  // command register bit 2: controller off
constexpr uint8_t kModeAutoInit = 0x10;
constexpr uint8_t kModeDecrement = 0x20;

}  // namespace

uint32_t Dma::physicalAddress(int channel) const {
  const Channel& c = channels_[index(channel)];
  // Page 02h with address 1234h gives 21234h.
  return (uint32_t{c.page} << 16) | c.currentAddress;
}

uint8_t Dma::readHalf(uint16_t reg) {
  const uint8_t value = flipFlopHigh_ ? static_cast<uint8_t>(reg >> 8) : static_cast<uint8_t>(reg & 0xFF);
  flipFlopHigh_ = !flipFlopHigh_;
  return value;
}

// With 1234h held, writing 78h and then 56h passes through 1278h to 5678h. The merged base
// replaces the whole current register, so even one half written discards the transfer's progress
// in both.
void Dma::writeHalf(uint16_t& base, uint16_t& current, uint8_t value) {
  if (flipFlopHigh_) {
    base = static_cast<uint16_t>((base & 0x00FF) | (value << 8));
  } else {
    base = static_cast<uint16_t>((base & 0xFF00) | value);
  }
  current = base;
  flipFlopHigh_ = !flipFlopHigh_;
}

// Addresses, counts, modes and pages survive; only the masks stop the channels.
void Dma::masterClear() {
  command_ = 0;
  status_ = 0;
  flipFlopHigh_ = false;
  for (Channel& c : channels_) c.masked = true;
}

uint8_t Dma::in(uint16_t port) {
  for (int ch = 0; ch < kChannels; ++ch) {
    if (port == kPagePorts[static_cast<size_t>(ch)]) return channels_[static_cast<size_t>(ch)].page;
  }
  if (port < 0x08) {
    // Port 05h, for example, is the count of channel 2.
    Channel& c = channels_[index(port >> 1)];
    return readHalf((port & 1) ? c.currentCount : c.currentAddress);
  }
  if (port == 0x08) {
    const uint8_t value = status_;
    status_ = 0;
    return value;
  }
  return 0xFF;  // the other registers are write-only
}

void Dma::out(uint16_t port, uint8_t value) {
  for (int ch = 0; ch < kChannels; ++ch) {
    if (port == kPagePorts[static_cast<size_t>(ch)]) {
      channels_[static_cast<size_t>(ch)].page = value;
      return;
    }
  }
  if (port < 0x08) {
    Channel& c = channels_[index(port >> 1)];
    if (port & 1) {
      writeHalf(c.baseCount, c.currentCount, value);
    } else {
      writeHalf(c.baseAddress, c.currentAddress, value);
    }
    return;
  }
  switch (port) {
    case 0x08: command_ = value; break;
    case 0x09: break;  // software requests serve memory-to-memory transfers, which the PC does not use
    // Bits 0-1 pick the channel and bit 2 is its new mask: 06h masks channel 2, 02h unmasks it.
    case 0x0A: channels_[index(value & 3)].masked = (value & 0x04) != 0; break;
    case 0x0B: channels_[index(value & 3)].mode = value; break;
    case 0x0C: flipFlopHigh_ = false; break;
    case 0x0D: masterClear(); break;
    case 0x0E:
      for (Channel& c : channels_) c.masked = false;
      break;
    case 0x0F:
      for (int ch = 0; ch < kChannels; ++ch) channels_[static_cast<size_t>(ch)].masked = ((value >> ch) & 1) != 0;
      break;
    default: break;
  }
}

bool Dma::readyToRead(int channel) const {
  const Channel& c = channels_[index(channel)];
  // Mode 48h, for example, has 2 in bits 2-3, which is Read.
  return (command_ & kCommandDisable) == 0 && !c.masked && typeOf(c.mode) == TransferType::Read;
}

std::optional<Dma::Transfer> Dma::readFromMemory(int channel) {
  if (!readyToRead(channel)) return std::nullopt;
  Channel& c = channels_[index(channel)];
  const uint32_t physical = physicalAddress(channel);
  std::span<uint8_t> conventional = memory_.conventional();
  Transfer t;
  // Above conventional memory the bus floats.
  t.value = physical < conventional.size() ? conventional[physical] : 0xFF;

  c.currentAddress = static_cast<uint16_t>((c.mode & kModeDecrement) ? c.currentAddress - 1 : c.currentAddress + 1);
  // The count runs from the programmed value down past zero: count + 1 bytes.
  t.terminalCount = c.currentCount == 0;
  // A programmed count of 2 is seen as 2, 1 and 0, so the third byte is the last. The decrement
  // then leaves FFFFh, which stays unless auto-initialise reloads the base.
  c.currentCount = static_cast<uint16_t>(c.currentCount - 1);
  if (t.terminalCount) {
    status_ = static_cast<uint8_t>(status_ | (1u << index(channel)));
    if (c.mode & kModeAutoInit) {
      c.currentAddress = c.baseAddress;
      c.currentCount = c.baseCount;
    } else {
      c.masked = true;
    }
  }
  return t;
}

}  // namespace kv9::pc
