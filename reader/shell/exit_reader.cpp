/*
 * Shuts the reader down in order: text mode is set after closeGraph, so it is the mode left
 * behind.
 */
#include "platform/crt/crt.h"
#include "platform/graph/graph.h"
#include "platform/rtl/run_error.h"
#include "reader/shell/menu_screen.h"
#include "reader/startup/music_link.h"

namespace kv9::reader::shell {

void ExitReader() {
  startup::StopReaderMusic();
  graph::closeGraph();
  crt::textMode(crt::kCo80);
  rtl::halt(0);
}

}  // namespace kv9::reader::shell
