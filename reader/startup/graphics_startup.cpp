// StartGraphics: the graphics library with its EGA/VGA driver built into
// the program (no driver file), text output through the BIOS from then on,
// and the messages for a graphics start that failed.

#include "reader/startup/graphics_startup.h"

#include "platform/crt/crt.h"
#include "platform/graph/graph.h"
#include "platform/hw/retrace_wait.h"
#include "platform/rtl/run_error.h"
#include "reader/startup/music_link.h"

namespace kv9::reader::startup {

void StartGraphics(int16_t driver, int16_t mode) {
  // The built-in driver; "Fehler!" when it cannot be registered.
  if (graph::registerBuiltinDriver() < 0) crt::writeLn("Fehler!");
  // Into the requested driver and mode.
  int graphDriver = driver, graphMode = mode;
  graph::initGraph(graphDriver, graphMode, "");
  // Text written later shows on the graphics screen too.
  crt::setDirectVideo(false);
  // A failed start is reported and ends the reader with exit code 1.
  const int code = graph::graphResult();
  if (code != 0) {
    crt::writeLn(rtl::String("Graphics error: ") + graph::graphErrorText(code));
    if (code == graph::kFileNotFound) {
      crt::writeLn("Falscher BGI-Pfad.");
      crt::writeLn("BGI-Dateien ins aktuelle Verzeichnis legen!");
    }
    StopReaderMusic();
    rtl::halt(1);
  }
}

void WaitVerticalRetrace() { hw::waitRetrace(); }

}  // namespace kv9::reader::startup
