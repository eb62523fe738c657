#pragma once
// The machine profile: which adapter, mouse driver and sound card the PC has.
// It belongs to the machine, not to the programs: tests and users choose it
// with KV9_MACHINE, for example "video=ega,sb=none,mouse=none".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv9::pc {

enum class VideoAdapter : uint8_t { Vga, Ega, Hercules };

struct MachineProfile {
  VideoAdapter video = VideoAdapter::Vga;
  bool mouseDriver = true;
  uint16_t blasterBase = 0x220;  // 0: no Sound Blaster
  uint8_t blasterIrq = 7;
  uint8_t blasterDma = 1;

  friend bool operator==(const MachineProfile&, const MachineProfile&) = default;
};

struct BadProfile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses "video=vga|ega|hercules", "mouse=yes|none", "sb=none|220|240|…"
// (hexadecimal base port), comma-separated, on top of the default machine.
MachineProfile parseProfile(std::string_view text);
std::string describeProfile(const MachineProfile& profile);

}  // namespace kv9::pc
