// Hiding the text cursor while the viewer runs, and giving it its shape back.
#include "platform/pc.h"
#include "reader/viewer/viewer_state.h"
#include "reader/viewer/viewer_steps.h"

namespace kv9::reader::viewer {

void HideTextCursor() {
  if (CursorHidden) return;
  pc::Registers r;
  r.ax = 0x0300;
  r.setBh(0);
  pc::intr(0x10, r);
  CursorStart = r.ch();
  CursorEnd = r.cl();
  const uint8_t end = r.cl();
  r = {};
  r.ax = 0x0100;
  r.setCh(0x20);  // bit 5: no cursor
  r.setCl(end);
  pc::intr(0x10, r);
  CursorHidden = true;
}

void RestoreTextCursor() {
  if (!CursorHidden) return;
  pc::Registers r;
  r.ax = 0x0100;
  r.setCh(CursorStart);
  r.setCl(CursorEnd);
  pc::intr(0x10, r);
  CursorHidden = false;
}

}  // namespace kv9::reader::viewer
