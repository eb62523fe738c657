/*
 * Builds PCX files in memory and runs the viewer on them inside a headless machine. A picture
 * grows line by line as encoded runs, file() puts the header before them and the palette after,
 * and view() starts a new machine on the temporary folder and records how the program fared. The
 * pixel readers look into the machine of the latest run, so view() must come before them.
 */
#include "reader/pictures/tests/pcx_viewer_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/dos/console_echo.h"
#include "platform/formats/pcx_header.h"
#include "platform/host/render.h"
#include "platform/machine/hercules.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/pictures/pcx_viewer.h"

namespace kv9::reader::testing {

void FixturePicture::setColour(int i, uint8_t red, uint8_t green, uint8_t blue) {
  colormap[static_cast<size_t>(3 * i)] = red;
  colormap[static_cast<size_t>(3 * i + 1)] = green;
  colormap[static_cast<size_t>(3 * i + 2)] = blue;
}

void FixturePicture::addLine(std::span<const std::vector<uint8_t>> planeLines) {
  for (const auto& plane : planeLines) {
    formats::appendPcxRuns(plane, data);
  }
}

std::vector<uint8_t> FixturePicture::file() const {
  formats::PcxHeader header;
  header.manufacturer = 0x0A;
  header.version = 5;
  header.encoding = 1;
  header.bitsPerPixel = bitsPerPixel;
  header.ymin = ymin;
  header.ymax = ymax;
  header.colormap = colormap;
  header.nplanes = planes;
  header.bytesPerLine = bytesPerLine;
  std::vector<uint8_t> out(formats::kPcxHeaderSize);
  formats::encodePcxHeader(header, std::span(out).first<formats::kPcxHeaderSize>());
  out.insert(out.end(), data.begin(), data.end());
  // SetVgaPalette256 takes the last 768 bytes of the file, so nothing may follow the palette.
  if (!palette.empty()) {
    out.push_back(formats::kPcxPaletteMarker);
    out.insert(out.end(), palette.begin(), palette.end());
  }
  return out;
}

FixturePicture Picture16(int width, int lines, const std::function<int(int, int)>& colourOf) {
  FixturePicture p;
  p.bytesPerLine = static_cast<uint16_t>((width + 7) / 8);
  p.ymax = static_cast<uint16_t>(lines);  // the viewer decodes Ymax − Ymin lines
  for (int line = 0; line < lines; ++line) {
    std::vector<std::vector<uint8_t>> planes(4, std::vector<uint8_t>(p.bytesPerLine, 0));
    // Bit k of the colour goes to plane k, leftmost pixel in the top bit: x = 10 sets 20h in byte
    // 1.
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 4; ++k)
        if ((colourOf(x, line) >> k) & 1) planes[static_cast<size_t>(k)][static_cast<size_t>(x / 8)] |= 0x80 >> (x % 8);
    p.addLine(planes);
  }
  return p;
}

FixturePicture Picture256(int width, int lines, const std::function<int(int, int)>& valueOf) {
  FixturePicture p;
  p.bitsPerPixel = 8;
  p.planes = 1;
  p.bytesPerLine = static_cast<uint16_t>(width);
  // Vga256Loop runs from Ymin through Ymax inclusive, so with Ymin 0 a picture of 200 lines needs
  // Ymax 199.
  p.ymax = static_cast<uint16_t>(lines - 1);
  for (int line = 0; line < lines; ++line) {
    std::vector<std::vector<uint8_t>> plane(1, std::vector<uint8_t>(static_cast<size_t>(width)));
    for (int x = 0; x < width; ++x) plane[0][static_cast<size_t>(x)] = static_cast<uint8_t>(valueOf(x, line));
    p.addLine(plane);
  }
  p.palette.assign(768, 0);
  return p;
}

ViewerPc::ViewerPc(pc::VideoAdapter adapter) : adapter_(adapter) {}

ViewerPc::~ViewerPc() { dos::setConsoleEchoSink({}); }

void ViewerPc::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(folder_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ViewOutcome ViewerPc::view(const std::string& name, const std::function<void()>& before) {
  pc::MachineProfile profile;
  profile.video = adapter_;
  host::PcOptions options;
  options.dos = dos::DosSettings{};
  options.dos->rootFolder = folder_.string();
  run_ = std::make_unique<host::HeadlessRun>("wait-input\nkey a\nkey b\nwait-exit\n", nullptr, profile, options);

  ViewOutcome outcome;
  // The sink holds a reference to the local outcome, so it has to be removed before this function
  // returns; the destructor removes it as well.
  dos::setConsoleEchoSink([&](std::string_view utf8) { outcome.echoed += utf8; });
  outcome.run = run_->runProgram([&] {
    rtl::addExitProc([&] { outcome.exitProcRan = true; });
    if (before) before();
    // Measured after `before` has run, so that its allocations do not count against the viewer.
    const uint32_t free = rtl::memAvail();
    ViewPcxPicture(name);
    // Reached only when the viewer comes back; if it ends the program with a message, this and the
    // fields below keep their defaults.
    outcome.returned = true;
    outcome.heapRestored = rtl::memAvail() == free;
    pc::Registers r;
    // BIOS keyboard read, which waits for a key. The script presses a and then b, so a viewer that
    // took exactly one key leaves b here.
    r.ax = 0x0000;
    pc::intr(0x16, r);
    outcome.nextKey = r.ax;
  });
  dos::setConsoleEchoSink({});
  return outcome;
}

uint8_t ViewerPc::memoryByte(uint32_t linear) {
  return machine().memory().read8(linear);
}

uint8_t ViewerPc::planarPixel(int x, int y) {
  const auto& planes = devices().vga.planes;
  // Each plane holds 80 bytes per row, eight pixels to a byte: pixel (10, 1) is bit 5 of byte 81
  // in all four planes.
  const auto at = static_cast<size_t>(80 * y + x / 8);
  uint8_t colour = 0;
  for (int k = 0; k < 4; ++k)
    if ((planes[static_cast<size_t>(k)][at] >> (7 - x % 8)) & 1) colour |= static_cast<uint8_t>(1 << k);
  return colour;
}

uint8_t ViewerPc::chainedPixel(int x, int y) {
  // Mode 13h spreads neighbouring pixels over the planes: the low two bits of the offset pick the
  // plane, the rest the address. Pixel (6, 1) has offset 326, so it lies in plane 2 at 324.
  const auto at = static_cast<uint32_t>(320 * y + x);
  return devices().vga.planes[at & 3][at & ~3u];
}

bool ViewerPc::herculesDot(int x, int y) {
  return (devices().hercules.memory[pc::hercules::graphicsOffset(x, y)] >> (7 - x % 8)) & 1;
}

std::vector<std::string> ViewerPc::textRows() {
  return host::textRows(devices().vga, devices().hercules, adapter_);
}

}  // namespace kv9::reader::testing
