#pragma once
// Fixture pictures for the viewer (a small PCX encoder) and a headless PC
// that views one of them: VGA, EGA or Hercules, DOS on a temporary folder,
// console output recorded.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/host/headless/headless_run.h"
#include "platform/machine/profile.h"
#include "tests/support/temp_folder.h"

namespace kv9::reader::testing {

struct FixturePicture {
  uint8_t bitsPerPixel = 1;
  uint8_t planes = 4;
  uint16_t ymin = 0, ymax = 0;
  uint16_t bytesPerLine = 1;
  std::array<uint8_t, 48> colormap{};
  std::vector<uint8_t> data;     // the run-length data as stored
  std::vector<uint8_t> palette;  // when not empty: 0Ch and these 768 bytes after the data

  void setColour(int i, uint8_t red, uint8_t green, uint8_t blue);
  // Appends one scan line: its plane lines one after the other, encoded.
  void addLine(std::span<const std::vector<uint8_t>> planeLines);
  std::vector<uint8_t> file() const;
};

// A 16-colour picture of `lines` lines, every pixel of colour colourOf(x, line).
FixturePicture Picture16(int width, int lines, const std::function<int(int x, int line)>& colourOf);
// A 256-colour picture of `lines` lines, pixel values valueOf(x, line).
FixturePicture Picture256(int width, int lines, const std::function<int(int x, int line)>& valueOf);

struct ViewOutcome {
  host::RunResult run;
  std::string echoed;       // console output as the host saw it (UTF-8)
  bool returned = false;    // ViewPcxPicture came back
  uint16_t nextKey = 0;     // the key the program read after it
  bool heapRestored = false;
  bool exitProcRan = false;
};

class ViewerPc {
 public:
  explicit ViewerPc(pc::VideoAdapter adapter);
  ~ViewerPc();
  ViewerPc(const ViewerPc&) = delete;
  ViewerPc& operator=(const ViewerPc&) = delete;

  void writeFile(const std::string& name, const std::vector<uint8_t>& bytes);
  // Views `name`; the script waits until the program waits for input, then
  // presses a and b. `before` runs in the program first.
  ViewOutcome view(const std::string& name, const std::function<void()>& before = {});
  // Views a fixture picture as PICTURE.PCX.
  ViewOutcome view(const FixturePicture& picture) {
    writeFile("PICTURE.PCX", picture.file());
    return view("PICTURE.PCX");
  }

  pc::DeviceBlock& devices() { return run_->devices(); }
  pc::Machine& machine() { return run_->machine(); }
  uint8_t biosByte(uint16_t offset) { return memoryByte(0x400u + offset); }
  uint8_t memoryByte(uint32_t linear);

  // Colour index of a pixel in the 16-colour planar modes and in mode 13h;
  // a Hercules graphics dot.
  uint8_t planarPixel(int x, int y);
  uint8_t chainedPixel(int x, int y);
  bool herculesDot(int x, int y);
  // The 80 × 25 text screen as the display shows it.
  std::vector<std::string> textRows();

 private:
  pc::VideoAdapter adapter_;
  kv9::tests::TempFolder folder_{"pcx-viewer"};
  std::unique_ptr<host::HeadlessRun> run_;
};

}  // namespace kv9::reader::testing
