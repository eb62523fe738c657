#pragma once
// A machine of a given adapter with its video BIOS, made current; the
// graphics library started in 640×480 unless a test says otherwise.

#include <gtest/gtest.h>

#include <memory>

#include "platform/bios/tests/synthetic_fonts.h"
#include "platform/bios/video_bios_install.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/machine/vga.h"
#include "platform/pc.h"

namespace kv9::graph::testing {

class GraphMachine {
 public:
  explicit GraphMachine(pc::VideoAdapter adapter = pc::VideoAdapter::Vga)
      : devices_(pc::SharedDevices::createPrivate(profile(adapter), pc::HostKind::Headless)),
        machine_(devices_.block()),
        scope_(machine_),
        video_(pc::installVideo(machine_, fonts_.fonts())) {
    detail::state() = {};  // each machine runs a program of its own
  }
  ~GraphMachine() { closeGraph(); }

  pc::Machine& machine() { return machine_; }
  pc::VgaState& vga() { return devices_.block().vga; }
  uint8_t biosMode() { return machine_.memory().read8(0x449); }
  // A plane byte of the screen at pixel (x, y), page 0.
  uint8_t planeByte(int plane, int x, int y) { return vga().planes[plane][y * 80u + x / 8u]; }

 private:
  static pc::MachineProfile profile(pc::VideoAdapter adapter) {
    pc::MachineProfile p;
    p.video = adapter;
    return p;
  }
  pc::testing::SyntheticFonts fonts_;
  pc::SharedDevices devices_;
  pc::Machine machine_;
  pc::MachineScope scope_;
  std::unique_ptr<pc::VideoHardware> video_;
};

// The 640×480 screen, started.
class GraphFixture : public ::testing::Test {
 protected:
  GraphFixture() {
    registerBuiltinDriver();
    int driver = kVga, mode = kVgaHi;
    initGraph(driver, mode, "");
    EXPECT_EQ(graphResult(), kOk);
  }

  // Registers as a program may leave them (one plane, write mode 2, XOR).
  void scrambleRegisters() {
    pc::portOutWord(0x3C4, 0x0102);
    pc::portOutWord(0x3CE, 0x0205);
    pc::portOutWord(0x3CE, 0x0F01);
    pc::portOutWord(0x3CE, 0x1803);
    pc::portOutWord(0x3CE, 0x0F08);
  }
  // The registers a program finds after a call of the library.
  void expectRegistersAsProgramsExpect() {
    const pc::VgaState& s = pc.vga();
    EXPECT_EQ(s.sequencer[pc::seq::kMapMask], 0x0F);
    EXPECT_EQ(s.graphics[pc::gc::kMode] & 0x0B, 0x00) << "write mode 0, read mode 0";
    EXPECT_EQ(s.graphics[pc::gc::kEnableSetReset], 0x00);
    EXPECT_EQ(s.graphics[pc::gc::kRotate], 0x00) << "function copy, no rotation";
    EXPECT_EQ(s.graphics[pc::gc::kBitMask], 0xFF);
  }

  GraphMachine pc;
};

}  // namespace kv9::graph::testing
