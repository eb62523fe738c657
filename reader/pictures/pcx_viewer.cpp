/*
 * Shows one PCX picture in a mode that suits its colours and the graphics adapter, then waits for
 * a key. ViewPcxPicture reads the header, decides from it and the adapter which path to take, sets
 * CurrentSink and the palette or brightness, and only then enters the loop for that path. The
 * file, header block and read buffer are shared with these steps through the pcx_viewer state.
 * Each refusal writes its message and ends the program with exit code 1.
 */
#include "reader/pictures/pcx_viewer.h"

#include <string>
#include <string_view>

#include "platform/pc.h"
#include "platform/rtl/byte_file.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/runtime.h"
#include "platform/rtl/text_file.h"
#include "reader/pictures/pcx_viewer_loops.h"
#include "reader/pictures/pcx_viewer_modes.h"
#include "reader/pictures/pcx_viewer_sinks.h"
#include "reader/pictures/pcx_viewer_state.h"

namespace kv9::reader {
namespace {

using namespace pcx_viewer;

// A message line on standard output; the screen is left as it is.
void WriteMessage(std::string_view line) {
  rtl::TextFile output;
  output.assign("");
  output.rewrite();
  output.writeLine(line);
}

[[noreturn]] void ReadError(const rtl::String& name) {
  WriteMessage("Fehler beim Lesen von " + name);
  WriteMessage("Programm abgebrochen!");
  rtl::halt(1);
}

[[noreturn]] void FormatError() {
  const std::string text = "Nicht unterst\x81tztes PCX-Format: " + std::to_string(BitsPerPixel()) +
                           " Bit pro Pixel, " + std::to_string(NPlanes()) + " Farbebenen!";
  WriteMessage(text);
  rtl::halt(1);
}

[[noreturn]] void EgaError() {
  WriteMessage("Ein 256-Farb-Bild kann dieses Programm auf einer EGA-Karte leider nicht zeigen!");
  rtl::halt(1);
}

[[noreturn]] void AdapterError() {
  WriteMessage("Dieses Programm kann auf Ihrer Grafikkarte keine PCX-Grafiken ausgeben!");
  rtl::halt(1);
}

void WaitForKey() {
  pc::Registers r;
  // Function 0 of INT 16h waits until a key is there and takes it out of the keyboard buffer.
  r.ax = 0x0000;
  pc::intr(0x16, r);  // the key is not passed on
}

}  // namespace

void ViewPcxPicture(const rtl::String& name) {
  // 1. Open the file and read the header.
  rtl::ByteFile file;
  // Points at a local variable, so it is valid only until the reset at the end of this function.
  PictureFile = &file;
  file.assign(name);
  file.checks(rtl::IoCheck::Report);
  file.reset();
  const bool opened = file.ioResult() == 0;
  HeaderBlock = rtl::getMem(kHeaderSize);
  ReadBuffer = rtl::getMem(kReadBufferSize);
  ReadBytes = HeapBytes(ReadBuffer, kReadBufferSize);
  // A file that opens but is shorter than the header counts as a read error too.
  const bool headerRead = opened && file.blockRead(HeaderBlock, kHeaderSize) == kHeaderSize && file.ioResult() == 0;
  if (!headerRead) ReadError(name);
  file.checks(rtl::IoCheck::Stop);
  ReadIndex = 0xFFFF;
  IdleBytes = 0;

  // 2. Only 256 colours in one plane and 16 colours in four planes.
  const bool colours256 = NPlanes() == 1 && BitsPerPixel() == 8;
  const bool colours16 = NPlanes() == 4 && BitsPerPixel() == 1;
  // Three planes of 8 bits, for example, end here, and the message names 8 bits and 3 planes.
  if (!colours256 && !colours16) FormatError();

  // 3. The adapter: a VGA never takes an EGA path.
  const bool vga = HasVga();
  // Each test counts only if the ones before it failed, so at most one of the three is true.
  const bool ega = !vga && HasEga();
  const bool monochrome = !vga && !ega && InMonochromeMode();

  // 4. The path; every refusal comes before the mode changes.
  if (colours256) {
    if (vga) {
      CurrentSink = LinearByte;
      SetVgaPalette256();
      Vga256Loop();
    } else if (ega) {
      EgaError();
    } else if (monochrome) {
      CurrentSink = DitheredPixel;
      SetHerculesBrightness(256);
      Hercules256Loop();
    } else {
      AdapterError();
    }
  } else {
    if (vga) {
      CurrentSink = PlanarByte;
      SetVgaPalette16();
      PlanarLoop();
    } else if (ega) {
      CurrentSink = PlanarByte;
      SetEgaPalette16();
      PlanarLoop();
    } else if (monochrome) {
      CurrentSink = PlaneAccumulator;
      SetHerculesBrightness(16);
      Hercules16Loop();
    } else {
      AdapterError();
    }
  }

  // 10. Finish: memory back, then one key.
  file.close();
  PictureFile = nullptr;
  rtl::freeMem(ReadBuffer, kReadBufferSize);
  // This is a view of the buffer just freed, so it is emptied with it.
  ReadBytes = {};
  rtl::freeMem(HeaderBlock, kHeaderSize);
  WaitForKey();
}

}  // namespace kv9::reader
