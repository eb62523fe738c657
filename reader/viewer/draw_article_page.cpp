// Drawing the visible part of the article and the position percentage.
#include <string>

#include "platform/crt/crt.h"
#include "reader/viewer/viewer_state.h"
#include "reader/viewer/viewer_steps.h"

namespace kv9::reader::viewer {
namespace {

constexpr int kShownColumns = 79;

// A number right-aligned in `width` columns, as Write(n:width) gives it.
std::string RightAligned(int32_t n, size_t width) {
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void DrawArticlePage() {
  if (MousePresent) Mouse.hide();  // the pointer would spoil the rows it covers

  crt::gotoXY(1, 1);
  const ArticleLine* p = TopLine;
  for (int row = 1; row <= kPageRows; ++row) {
    if (p) {
      crt::write(rtl::copy(p->text, LeftColumn, kShownColumns).view());
      p = Follow(p->next);
    }
    crt::clrEol();
    if (row < kPageRows) crt::write("\n\r");
  }

  crt::gotoXY(2, 25);
  SetTextColours(ArticleColour / 16, ArticleColour % 16);
  const auto n = static_cast<int16_t>(LineCount - kPageRows);  // taken as a 16-bit value
  crt::write(RightAligned(n > 0 ? TopIndex * 100 / n : 0, 4));
  crt::write(" %  ");
  SetTextColours(ArticleColour % 16, ArticleColour / 16);

  if (MousePresent) Mouse.show();
}

}  // namespace kv9::reader::viewer
