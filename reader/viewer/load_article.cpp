// Reading one article of artikel.dat into the line list.
#include <string_view>

#include "platform/crt/crt.h"
#include "platform/rtl/runtime.h"
#include "platform/rtl/text_file.h"
#include "reader/viewer/viewer_state.h"
#include "reader/viewer/viewer_steps.h"

namespace kv9::reader::viewer {
namespace {

constexpr std::string_view kEndLine = "*Ende*";
constexpr uint32_t kLeastFreeBlock = 300;

// Every tab becomes 8 spaces (no tab stops); the line is cut at 255.
void ExpandTabs(rtl::String& line) {
  while (size_t at = rtl::pos("\t", line)) {
    rtl::del(line, at, 1);
    rtl::insert("        ", line, at);
  }
}

}  // namespace

void LoadArticle() {
  rtl::TextFile file;
  file.assign("artikel.dat");
  file.reset();

  // Search the marker line.
  rtl::String line;
  do {
    line = file.readLine();
    if (line == ArticleKey.view()) break;
  } while (!file.eof());

  // Copy up to the "*Ende*" line, which becomes an empty last line. At the
  // end of the file the copy stops too: a key the file lacks gives an empty
  // list, an article without its end line the lines there are.
  ArticleLine* previous = nullptr;
  LineCount = 0;
  bool ended = false;
  while (!ended) {
    if (rtl::maxAvail() <= kLeastFreeBlock) break;
    if (file.eof()) break;
    line = file.readLine();
    if (line == kEndLine) {
      line = "";
      ended = true;
    }
    ExpandTabs(line);
    crt::blankControlCharacters(line);

    ArticleLine* node = rtl::newObject<ArticleLine>();
    node->text = line.view();  // cut to 200
    if (previous == nullptr) {
      FirstLine = node;
    } else {
      previous->next = LinkTo(node);
      node->previous = LinkTo(previous);
    }
    ++LineCount;
    previous = node;
  }

  file.close();
}

}  // namespace kv9::reader::viewer
