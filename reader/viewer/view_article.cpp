// The article viewer: status line, the loaded article, and the loop that
// scrolls it by keys and mouse until Esc or the right button.
#include "reader/viewer/viewer.h"

#include "content/builtin/builtin_text.h"
#include "platform/crt/crt.h"
#include "platform/hw/scan_codes.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/viewer/viewer_state.h"
#include "reader/viewer/viewer_steps.h"

namespace kv9::reader::viewer {
namespace {

constexpr uint16_t kRightButtonOnly = 2;
constexpr uint16_t kTextSegment = 0xB800;
constexpr uint8_t kFullBlock = 0xDB;

// AX = 1003h: BL = 0 makes attribute bit 7 a bright background, 1 blinking.
void SetBlinking(uint8_t bl) {
  pc::Registers r;
  r.ax = 0x1003;
  r.setBl(bl);
  pc::intr(0x10, r);
}

void DrawStatusLine() {
  crt::gotoXY(1, 25);
  SetTextColours(ArticleColour / 16, ArticleColour % 16);
  // Full blocks in the normal attribute: a bar in the foreground colour.
  for (uint16_t column = 1; column <= 80; ++column) {
    pc::poke(kTextSegment, static_cast<uint16_t>(3838 + 2 * column), kFullBlock);
  }
  CenterText(25, content::viewerCreditText());
  crt::gotoXY(70, 25);
  crt::write("ESC - Ende");
  SetTextColours(ArticleColour % 16, ArticleColour / 16);
}

// Waits for a key or a mouse button.
void Poll() {
  do {
    if (MousePresent) {
      const hw::MouseReading m = Mouse.read();
      Buttons = m.buttons;
      MouseColumn = m.x / 8 + 1;
      MouseRow = m.y / 8 + 1;
    }
  } while (!crt::keyPressed() && Buttons == 0);
}

bool AtLastPage() { return LineCount - kPageRows <= TopIndex; }

void StepDown() {
  TopLine = Follow(TopLine->next);
  ++TopIndex;
}

void StepUp() {
  TopLine = Follow(TopLine->previous);
  --TopIndex;
}

// Moves the view for an extended key; true when it changed.
bool Move(uint8_t k) {
  switch (k) {
    case hw::kHomeKey:
      if (TopLine == FirstLine) return false;
      TopLine = FirstLine;
      TopIndex = 0;
      return true;
    case hw::kUpKey:
      if (!TopLine || !Follow(TopLine->previous)) return false;
      StepUp();
      return true;
    case hw::kPageUpKey:
      if (TopLine == FirstLine) return false;
      for (int i = 0; i < kPageRows && TopIndex > 0; ++i) StepUp();
      return true;
    case hw::kDownKey:
      if (AtLastPage()) return false;
      StepDown();
      return true;
    case hw::kPageDownKey:
      if (AtLastPage()) return false;
      for (int i = 0; i < kPageRows && !AtLastPage(); ++i) StepDown();
      return true;
    case hw::kEndKey:
      if (AtLastPage()) return false;
      while (!AtLastPage()) StepDown();
      return true;
    case hw::kLeftKey:
      if (LeftColumn <= 1) return false;
      --LeftColumn;
      return true;
    case hw::kRightKey:
      if (LeftColumn >= kLastLeftColumn) return false;
      ++LeftColumn;
      return true;
    default:
      return false;
  }
}

}  // namespace

void ViewArticle(std::string_view key, uint8_t colour) {
  ArticleKey = key;  // its first 20 characters
  ArticleColour = colour;

  MousePresent = Mouse.reset();
  if (MousePresent) Mouse.show();

  SavedTextAttr = crt::textAttr();
  SetBlinking(0);
  crt::setTextAttr(ArticleColour);
  crt::clrScr();

  DrawStatusLine();
  crt::setCheckBreak(false);  // for the rest of the run

  HeapMark = rtl::markHeap();
  HideTextCursor();
  FirstLine = nullptr;
  LoadArticle();

  TopLine = FirstLine;
  TopIndex = 0;
  LeftColumn = 1;
  DrawArticlePage();

  Buttons = 0;  // stays 0 without a mouse
  uint8_t k = 0;
  do {
    Poll();
    k = Buttons != 0 ? 0 : crt::readKey();
    // An ordinary character does nothing; Esc ends the loop.
    if (k == 0) {
      if (Buttons == 0) {
        k = crt::readKey();  // the extended key's scan code
      } else {
        // A button held in the upper rows scrolls up, in the lower rows down.
        if (MouseRow < 10) k = hw::kUpKey;
        if (MouseRow > 15) k = hw::kDownKey;
        if (Buttons == kRightButtonOnly) k = hw::kEscKey;
      }
      if (Move(k)) DrawArticlePage();
    }
  } while (k != hw::kEscKey);

  RestoreTextCursor();
  rtl::releaseHeap(HeapMark);  // every line at once
  SetBlinking(1);
  crt::setTextAttr(SavedTextAttr);
  crt::clrScr();
  if (MousePresent) Mouse.hide();
}

}  // namespace kv9::reader::viewer
