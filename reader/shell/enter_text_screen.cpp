#include "reader/shell/enter_text_screen.h"

#include "content/fonts/fonts.h"
#include "platform/crt/crt.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"

namespace kv9::reader::shell {
namespace {

// 256 glyphs of 8×16 in the program's data, for the BIOS in ES:BP.
pc::FarPtr ReaderTextFont;

}  // namespace

void InitTextScreen() { ReaderTextFont = rtl::Runtime::current().dos().placeStatic(fonts::readerText8x16()); }

void EnterTextScreen() {
  // Attribute 1Eh.
  crt::textColor(crt::kYellow);
  crt::textBackground(crt::kBlue);
  // The screen cleared in it.
  crt::clrScr();
  // Display page 0.
  pc::Registers r;
  r.ax = 0x0500;
  pc::intr(0x10, r);
  // 80×25 colour text.
  r = {};
  r.ax = 0x0003;
  pc::intr(0x10, r);
  // The reader's font into character block 0, 16 scan lines per row.
  r = {};
  r.ax = 0x1110;
  r.bx = 0x1000;  // BH 16 bytes per glyph, BL block 0
  r.cx = 256;
  r.dx = 0;
  r.es = ReaderTextFont.segment;
  r.bp = ReaderTextFont.offset;
  pc::intr(0x10, r);
}

}  // namespace kv9::reader::shell
