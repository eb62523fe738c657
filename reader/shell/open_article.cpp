// An article entry: graphics off, the reader's text screen, the viewer,
// and the menu again.

#include "platform/crt/crt.h"
#include "platform/graph/graph.h"
#include "reader/shell/enter_text_screen.h"
#include "reader/shell/menu_screen.h"
#include "reader/viewer/viewer.h"

namespace kv9::reader::shell {

void OpenArticle(const rtl::String& key) {
  // Out of graphics into colour text.
  graph::closeGraph();
  crt::textMode(crt::kCo80);
  // The reader's text screen.
  EnterTextScreen();
  // In the text screen's attribute, 1Eh.
  viewer::ViewArticle(key, crt::textAttr());
  // The menu again, as it was.
  RedrawMenu();
}

}  // namespace kv9::reader::shell
