// The picture loader's messages: a cleared screen, one line, exit code 1.

#include "platform/crt/crt.h"
#include "platform/rtl/run_error.h"
#include "reader/pictures/pcx_screen_parts.h"

namespace kv9::reader::pcx_screen {
namespace {

[[noreturn]] void Fail(std::string_view message) {
  crt::clrScr();
  crt::writeLn(rtl::String(message) + PictureName);
  rtl::halt(1);
}

}  // namespace

void FailFirstOpen() { Fail("Lesefehler in Datei: "); }

void FailSecondOpen() {
  PictureFile->close();
  Fail("Fehler in Datei ");
}

void FailDataRead() {
  PictureFile->close();
  Fail("Fehler beim Lesen der Datei ");
}

void FailLineLayout() { Fail("Nicht unterst\x81tztes PCX-Format in Datei "); }

}  // namespace kv9::reader::pcx_screen
