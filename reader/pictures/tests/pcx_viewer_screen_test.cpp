// The sinks' screen run against the same bytes poked (and peeked) one by
// one: two machines start equal, and video memory, latches and the rest
// of memory must end equal, for the register states the viewer draws in
// and for runs across a segment's end, the run's capacity and the
// Hercules card's undecoded second page.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine/tests/video_rig.h"
#include "platform/pc.h"
#include "reader/pictures/pcx_viewer_screen.h"

namespace kv9::reader::pcx_viewer {
namespace {

using pc::testing::Rig;

// One byte drawn: stored as `value`, or (readFirst) its old value kept
// where `keep` has ones and `value` ORed in, as the dithered pixel does.
// A store with a count fills that many offsets on (wrapping at 16 bits).
struct Touch {
  uint16_t segment, offset;
  uint8_t value, keep;
  bool readFirst;
  uint32_t count = 1;
};

void DrawThroughRun(const std::vector<Touch>& touches) {
  ScreenRun run;
  for (const Touch& t : touches) {
    if (t.count != 1) {
      run.fill(t.segment, t.offset, t.value, t.count);
      continue;
    }
    uint8_t& b = run.byteAt(t.segment, t.offset, t.readFirst);
    b = t.readFirst ? static_cast<uint8_t>((b & t.keep) | t.value) : t.value;
  }
  run.flush();
}

void DrawByteByByte(const std::vector<Touch>& touches) {
  for (const Touch& t : touches) {
    for (uint32_t i = 0; i < t.count; ++i) {
      const auto at = static_cast<uint16_t>(t.offset + i);
      const uint8_t old = t.readFirst ? pc::peek(t.segment, at) : 0;
      pc::poke(t.segment, at, t.readFirst ? static_cast<uint8_t>((old & t.keep) | t.value) : t.value);
    }
  }
}

// Stores at consecutive offsets from `first`, wrapping at 16 bits.
std::vector<Touch> Stores(uint16_t segment, uint16_t first, int count) {
  std::vector<Touch> touches;
  for (int i = 0; i < count; ++i)
    touches.push_back({segment, static_cast<uint16_t>(first + i), static_cast<uint8_t>(i * 7 + 3), 0, false});
  return touches;
}

// Pixels of one-bit dots, eight to a byte, from byte `first` on: each sets
// or clears its bit in the byte as it stands.
std::vector<Touch> Dots(uint16_t segment, uint16_t first, int count) {
  std::vector<Touch> touches;
  for (int x = 0; x < count; ++x) {
    const auto mask = static_cast<uint8_t>(0x80 >> (x % 8));
    const bool set = (x * 5 / 3) % 2 == 0;
    touches.push_back({segment, static_cast<uint16_t>(first + x / 8), set ? mask : uint8_t{0},
                       static_cast<uint8_t>(~mask), true});
  }
  return touches;
}

std::vector<Touch> Joined(std::vector<std::vector<Touch>> parts) {
  std::vector<Touch> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct RunCase {
  const char* name;
  pc::VideoAdapter adapter;
  pc::testing::VgaSetup setup;  // for the VGA and EGA
  uint8_t herculesConfiguration;
  std::vector<Touch> touches;
};

TEST(PcxViewerScreen, ARunLeavesMemoryAsTheBytesPokedOneByOne) {
  constexpr pc::testing::VgaSetup kMode13h = {"", 0x0E, 0x0F, 0x05, 0x40, 0xFF, 0x00, 0x00};
  constexpr pc::testing::VgaSetup kPlane2 = {"", 0x06, 0x04, 0x05, 0x00, 0xFF, 0x00, 0x00};
  constexpr pc::testing::VgaSetup kWriteMode2 = {"", 0x06, 0x0F, 0x05, 0x02, 0x3C, 0x00, 0x00};
  // Runs of one value among the bytes: within a run, across the segment's
  // end and the run's capacity, of none, and joining a run begun by a store.
  const std::vector<Touch> fills = {{0xA000, 700, 0x11, 0, false, 63}, {0xA000, 0xFFE0, 0x22, 0, false, 63},
                                    {0xA000, 0x1FF0, 0x33, 0, false, 5000}, {0xA000, 40, 0x44, 0, false, 0},
                                    {0xA000, 41, 0x55, 0, false, 1}, {0xA000, 42, 0x66, 0, false, 30}};
  const std::vector<Touch> lines = Joined({Stores(0xA000, 320, 640), Stores(0xA000, 0xFF00, 0x200), fills,
                                           Stores(0xA000, 100, 9000), Stores(0xA000, 50, 10)});
  const std::vector<Touch> dots = Joined({Dots(0xB000, 0x2000, 717), Dots(0xB000, 0x7FF0, 403),
                                          Dots(0xB000, 0xFFF8, 203), Dots(0xB000, 0x2010, 61)});
  const RunCase cases[] = {
      {"mode 13h", pc::VideoAdapter::Vga, kMode13h, 0, lines},
      {"one plane of mode 12h", pc::VideoAdapter::Vga, kPlane2, 0, lines},
      {"write mode 2 with a bit mask", pc::VideoAdapter::Vga, kWriteMode2, 0, lines},
      {"one plane on the EGA", pc::VideoAdapter::Ega, kPlane2, 0, lines},
      {"Hercules, one page", pc::VideoAdapter::Hercules, {}, 0x01, dots},
      {"Hercules, both pages", pc::VideoAdapter::Hercules, {}, 0x03, Joined({dots, Stores(0xB000, 0x1000, 5000)})},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig throughRun(c.adapter), byteByByte(c.adapter);
    for (Rig* rig : {&throughRun, &byteByByte}) {
      if (c.adapter == pc::VideoAdapter::Hercules) rig->machine.out(0x3BF, c.herculesConfiguration);
      else rig->setUp(c.setup);
    }
    {
      pc::MachineScope scope(throughRun.machine);
      DrawThroughRun(c.touches);
    }
    {
      pc::MachineScope scope(byteByByte.machine);
      DrawByteByByte(c.touches);
    }
    EXPECT_EQ(pc::testing::firstDifference(throughRun, byteByByte), "");
  }
}

}  // namespace
}  // namespace kv9::reader::pcx_viewer
