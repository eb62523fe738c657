#pragma once
// A process's machine with its video card (VGA, EGA or Hercules) and its
// memory filled with a known, busy pattern, for tests that compare two
// machines after the same accesses made in two ways.

#include <memory>
#include <string>

#include "platform/machine/device_block.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/vga.h"

namespace kv9::pc::testing {

// A VGA register state, as Rig::setUp sets it.
struct VgaSetup {
  const char* name;
  uint8_t memoryMode, mapMask, misc, mode, bitMask, enableSetReset, rotate;
};

// One process's machine with its video card and memory in a known, busy state.
struct Rig {
  SharedDevices devices;
  Machine machine{devices.block()};
  std::unique_ptr<Vga> vga;
  std::unique_ptr<Hercules> hercules;
  VgaState& s = devices.block().vga;

  explicit Rig(VideoAdapter adapter)
      : devices(SharedDevices::createPrivate(profileFor(adapter), HostKind::Headless)) {
    if (adapter == VideoAdapter::Hercules) hercules = std::make_unique<Hercules>(machine, devices.block().hercules);
    else vga = std::make_unique<Vga>(machine, s, adapter != VideoAdapter::Ega);
    uint32_t x = 12345;
    const auto next = [&x] {
      x = x * 1103515245u + 12345u;
      return static_cast<uint8_t>(x >> 16);
    };
    for (auto& plane : s.planes)
      for (uint8_t& b : plane) b = next();
    for (uint8_t& b : devices.block().hercules.memory) b = next();
    for (uint8_t& b : machine.memory().conventional()) b = next();
    s.latch = {0x11, 0x22, 0x33, 0x44};
  }
  static MachineProfile profileFor(VideoAdapter adapter) {
    MachineProfile profile;
    profile.video = adapter;
    return profile;
  }
  void setUp(const VgaSetup& v) {
    s.sequencer[seq::kMemoryMode] = v.memoryMode;
    s.sequencer[seq::kMapMask] = v.mapMask;
    s.graphics[gc::kMisc] = v.misc;
    s.graphics[gc::kMode] = v.mode;
    s.graphics[gc::kBitMask] = v.bitMask;
    s.graphics[gc::kEnableSetReset] = v.enableSetReset;
    s.graphics[gc::kRotate] = v.rotate;
    s.graphics[gc::kSetReset] = 0x06;
    s.graphics[gc::kReadMap] = 2;
    s.graphics[gc::kColourCompare] = 0x05;
    s.graphics[gc::kColourDontCare] = 0x0D;
  }
};

// Compares two rigs; gives the first difference, or "" when they are equal.
inline std::string firstDifference(Rig& a, Rig& b) {
  for (int p = 0; p < 4; ++p)
    for (uint32_t i = 0; i < VgaState::kPlaneSize; ++i)
      if (a.s.planes[p][i] != b.s.planes[p][i])
        return "plane " + std::to_string(p) + " address " + std::to_string(i);
  for (int p = 0; p < 4; ++p)
    if (a.s.latch[p] != b.s.latch[p]) return "latch " + std::to_string(p);
  if (a.devices.block().hercules.memory != b.devices.block().hercules.memory) return "Hercules memory";
  const auto ca = a.machine.memory().conventional(), cb = b.machine.memory().conventional();
  for (size_t i = 0; i < ca.size(); ++i)
    if (ca[i] != cb[i]) return "conventional byte " + std::to_string(i);
  return "";
}

}  // namespace kv9::pc::testing
