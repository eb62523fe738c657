// The viewer on the screen: the status line, scrolling with every key and
// with the mouse, and what it leaves behind.
#include <string>
#include <vector>

#include "content/builtin/builtin_text.h"
#include "platform/crt/crt.h"
#include "platform/machine/vga.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/viewer/tests/viewer_fixture.h"
#include "reader/viewer/tests/viewer_script.h"
#include "reader/viewer/viewer.h"

namespace kv9::reader::viewer::testing {
namespace {

// The full block of code page 437, which fills the status line around its texts.
const std::string kBlock = "\xDB";

class ViewArticleTest : public ViewerTest {
 protected:
  ViewerScript Script(std::string_view machine = {}) const { return ViewerScript(folder.string(), machine); }

  // Row 1 shows line `first` of a numbered article at `percent`.
  void ExpectPage(int screen, int first, const std::string& percent) {
    // `percent` comes four characters wide, as the viewer prints it; with " %  " it fills the
    // eight columns 2-9.
    const TextScreen s = ReadText(screen);
    EXPECT_EQ(s.trimmed(1), "Zeile " + std::to_string(first)) << "screen " << screen;
    EXPECT_EQ(s.percentage(), percent + " %  ") << "screen " << screen;
  }
};

TEST_F(ViewArticleTest, ShowsTheFirstPageUnderTheStatusLine) {
  // The other article in front makes the viewer search for its marker instead of showing the start
  // of the file.
  WriteArticles("@Vorher>\r\nanderes\r\n*Ende*\r\n" + NumberedArticle("@Test>", 124));
  int first = 0;
  ASSERT_EQ(RunViewer(Script().Text(first).Leave(), "@Test>").exitCode, 0);

  const TextScreen s = ReadText(first);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(s.trimmed(row), "Zeile " + std::to_string(row));
  const std::string credit(content::viewerCreditText());
  // The columns below depend on this length: 27 div 2 is 13, so the credit runs from column 27 to
  // 53 and leaves 17 blocks before it and 16 after.
  ASSERT_EQ(credit.size(), 27u);
  EXPECT_EQ(s.at(25, 1, 1), kBlock);
  EXPECT_EQ(s.at(25, 2, 9), "   0 %  ");
  EXPECT_EQ(s.at(25, 10, 26), std::string(17, '\xDB'));
  EXPECT_EQ(s.at(25, 27, 53), credit) << "centred: from column 40 - 27 div 2";
  EXPECT_EQ(s.at(25, 54, 69), std::string(16, '\xDB'));
  EXPECT_EQ(s.at(25, 70, 79), "ESC - Ende");
  EXPECT_EQ(s.at(25, 80, 80), kBlock);

  // Yellow on blue; the status texts inverse, blue on a bright yellow.
  EXPECT_FALSE(s.blinking) << "attribute bit 7 is a bright background";
  EXPECT_EQ(s.attributeAt(1, 1), 0x1E);
  EXPECT_EQ(s.attributeAt(80, 24), 0x1E);
  // 1Eh splits into background 1 and foreground 14. The blocks keep that pair, while the status
  // texts swap it to background 14 and foreground 1, which is E1h.
  for (int column : {1, 10, 26, 54, 69, 80}) EXPECT_EQ(s.attributeAt(column, 25), 0x1E) << column;
  for (int column : {2, 9, 27, 53, 70, 79}) EXPECT_EQ(s.attributeAt(column, 25), 0xE1) << column;
}

// 124 lines less the 24 shown leave 100 steps, so the percentage equals the number of lines above
// the page. The steps build on each other: each screen starts from the position the previous keys
// left.
TEST_F(ViewArticleTest, ScrollsWithEveryKey) {
  WriteArticles(NumberedArticle("@Test>", 124));
  int down50 = 0, end = 0, pgUp = 0, home = 0, pgDn = 0, up = 0, down10 = 0, pgUpFrom10 = 0, typed = 0, pgDnAtEnd = 0;
  const std::string script = Script()
                                 .Key("Down", 50).Text(down50)
                                 .Key("End").Text(end)
                                 .Key("PgDn").Text(pgDnAtEnd)
                                 .Key("PgUp").Text(pgUp)
                                 .Key("Home").Text(home)
                                 .Key("PgDn").Text(pgDn)
                                 .Key("Up").Text(up)
                                 .Key("Home").Key("Down", 10).Text(down10)
                                 .Key("PgUp").Text(pgUpFrom10)
                                 .Line("type HPKMGIOQ xq").Line("wait-input").Text(typed)
                                 .Leave();
  ASSERT_EQ(RunViewer(script, "@Test>").exitCode, 0);

  ExpectPage(down50, 51, "  50");
  ExpectPage(end, 101, " 100");
  const TextScreen last = ReadText(end);
  EXPECT_EQ(last.trimmed(23), "Zeile 123");
  EXPECT_EQ(last.trimmed(24), "") << "the *Ende* line shows as an empty last line";
  // PgDn at the end must not move past the last full page.
  ExpectPage(pgDnAtEnd, 101, " 100");
  ExpectPage(pgUp, 77, "  76");
  ExpectPage(home, 1, "   0");
  ExpectPage(pgDn, 25, "  24");
  ExpectPage(up, 24, "  23");
  ExpectPage(down10, 11, "  10");
  // From index 10 a page up would give -14; the viewer stops at 0.
  ExpectPage(pgUpFrom10, 1, "   0");
  // H P K M G I O Q have the same byte values as the scan codes of Up, Down, Left, Right, Home,
  // PgUp, End and PgDn. A loop that mixed up plain characters and extended keys would scroll here.
  ExpectPage(typed, 1, "   0");  // characters are no scroll keys
}

// 60 lines leave 36 steps. The first PgDn goes to index 24, and 24 × 100 / 36 is 66 after integer
// division. The second would reach 48 and is held at 36, which is 100 percent.
TEST_F(ViewArticleTest, PgDnStopsAtTheLastFullPage) {
  WriteArticles(NumberedArticle("@Test>", 60));
  int one = 0, two = 0;
  ASSERT_EQ(RunViewer(Script().Key("PgDn").Text(one).Key("PgDn").Text(two).Leave(), "@Test>").exitCode, 0);
  ExpectPage(one, 25, "  66");
  ExpectPage(two, 37, " 100");
}

// 23 text lines and the empty last one fill the page exactly. The number of steps is 0, and the
// percentage must then be 0 without a division by it.
TEST_F(ViewArticleTest, AShortArticleDoesNotScroll) {
  WriteArticles(NumberedArticle("@Kurz>", 24));
  int screen = 0;
  const std::string script =
      Script().Key("Down").Key("PgDn").Key("End").Key("Up").Key("PgUp").Key("Home").Text(screen).Leave();
  ASSERT_EQ(RunViewer(script, "@Kurz>").exitCode, 0);
  const TextScreen s = ReadText(screen);
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(s.trimmed(row), "Zeile " + std::to_string(row));
  EXPECT_EQ(s.trimmed(24), "");
  EXPECT_EQ(s.percentage(), "   0 %  ");
}

TEST_F(ViewArticleTest, ScrollsSidewaysUpTo180) {
  // Line 1 counts its columns in tens: "........10........20…" up to 200.
  std::string ruler;
  while (ruler.size() < 200) {
    const std::string mark = std::to_string(ruler.size() + 10);
    // Each mark ends on the column it names: 8 dots and "10" fill columns 1-10, 7 dots and "100"
    // fill columns 91-100. A shifted picture thus shows its own offset.
    ruler += std::string(10 - mark.size(), '.') + mark;
  }
  WriteArticles("@Breit>\r\n" + ruler + "\r\nkurz\r\n*Ende*\r\n");
  int right81 = 0, right180 = 0, left = 0;
  // The left column starts at 1, so 80 steps lead to 81. Another 101 would lead to 182 and are
  // held at 180, and 3 steps back give 177.
  const std::string script = Script()
                                 .Key("Right", 80).Text(right81)
                                 .Key("Right", 101).Text(right180)
                                 .Key("Left", 3).Text(left)
                                 .Leave();
  ASSERT_EQ(RunViewer(script, "@Breit>").exitCode, 0);
  const TextScreen at81 = ReadText(right81);
  // substr counts from 0, so index 80 is column 81. A row shows 79 characters, and the blank added
  // here is the cleared 80th column.
  EXPECT_EQ(at81.row(1), ruler.substr(80, 79) + " ") << "columns 81-159 of the line, column 80 cleared";
  EXPECT_EQ(at81.trimmed(2), "") << "a line shorter than the left column shows nothing";
  const TextScreen at180 = ReadText(right180);
  EXPECT_EQ(at180.trimmed(1), ruler.substr(179)) << "the left column stops at 180";
  EXPECT_EQ(ReadText(left).trimmed(1), ruler.substr(176));
}

TEST_F(ViewArticleTest, TheMouseScrollsAndTheRightButtonLeaves) {
  WriteArticles(NumberedArticle("@Test>", 124));
  // Buttons held with the pointer in text row `row` (y = 8 × (row - 1)); a
  // moved pointer needs a moment to arrive.
  const auto hold = [](int row, std::vector<std::string> buttons, double seconds) {
    // Row 23 becomes y = 176. The pointer is moved and given time before a button goes down, so
    // the press counts for the new row and not for the old one.
    std::string steps = "mouse 320 " + std::to_string(8 * (row - 1)) + "\nwait 0.1\n";
    for (const std::string& b : buttons) steps += "press " + b + "\n";
    steps += "wait " + std::to_string(seconds) + "\n";
    for (const std::string& b : buttons) steps += "release " + b + "\n";
    return steps + "wait-input";
  };
  int lower = 0, middleRows = 0, upper = 0, both = 0;
  // The first hold is kept very short so that the page stops somewhere between top and end; the
  // five-second holds are long enough to reach either limit. The last click is at y = 96, row 13,
  // in the band that does not scroll, and there the right button alone leaves.
  const std::string script = Script()
                                 .Line(hold(23, {"left"}, 0.02)).Text(lower)
                                 .Line(hold(10, {"left"}, 0.5)).Line(hold(15, {"middle"}, 0.5)).Text(middleRows)
                                 .Line(hold(9, {"middle"}, 5)).Text(upper)
                                 .Line(hold(16, {"left", "right"}, 5)).Text(both)
                                 .Line("mouse 320 96").Line("wait 0.1").Line("click right").Line("wait-exit")
                                 .str();
  const host::RunResult result = RunViewer(script, "@Test>");
  ASSERT_EQ(result.exitCode, 0) << result.error;

  const TextScreen afterLower = ReadText(lower);
  const std::string percent = afterLower.percentage();
  EXPECT_NE(percent, "   0 %  ") << "the left button in row 23 scrolls down";
  // Skips the six characters of "Zeile " to get at the number.
  const int topLine = std::stoi(afterLower.trimmed(1).substr(6));
  EXPECT_GT(topLine, 1);
  // stoi passes over the leading blanks and stops before the percent sign.
  EXPECT_EQ(std::stoi(percent), topLine - 1) << "100 lines to scroll: the percentage is the top index";
  EXPECT_EQ(ReadText(middleRows).row(1), afterLower.row(1)) << "rows 10-15 do nothing";
  ExpectPage(upper, 1, "   0");    // the middle button in row 9 scrolls up to the top
  // Reaching this page also shows that the right button does not leave while the left one is held
  // with it.
  ExpectPage(both, 101, " 100");  // left and right together in row 16 scroll like the left one
}

TEST_F(ViewArticleTest, AnExtendedKeyWithScanCode27LeavesLikeEsc) {
  // Alt+] comes as 0 and then 1Bh, the value the loop ends on.
  WriteArticles(NumberedArticle("@Test>", 30));
  const host::RunResult result = RunViewer(Script().Line("key Alt+]").Line("wait-exit").str(), "@Test>");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.unfinishedLine, 0);
}

TEST_F(ViewArticleTest, WithoutAMouseDriverTheKeysWork) {
  WriteArticles(NumberedArticle("@Test>", 124));
  int screen = 0;
  // With no driver the page is drawn without the calls that hide and show the pointer, and the
  // keys have to scroll as before.
  const host::RunResult result = RunViewer(Script("mouse=none").Key("PgDn").Text(screen).Leave(), "@Test>");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  ExpectPage(screen, 25, "  24");
}

// The list is empty and LineCount is 0, so the steps come to -24 and the percentage shows 0. The
// scroll keys must cope with having no line at all.
TEST_F(ViewArticleTest, AMissingKeyShowsOnlyTheStatusLine) {
  WriteArticles(NumberedArticle("@Da>", 30));
  int screen = 0;
  ASSERT_EQ(RunViewer(Script().Key("Down").Key("End").Key("Up").Text(screen).Leave(), "@Fehlt>").exitCode, 0);
  const TextScreen s = ReadText(screen);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(s.trimmed(row), "") << row;
  EXPECT_EQ(s.percentage(), "   0 %  ");
  EXPECT_EQ(s.at(25, 70, 79), "ESC - Ende");
}

TEST_F(ViewArticleTest, LeavesTheScreenAsItFoundIt) {
  WriteArticles(NumberedArticle("@Test>", 30));
  uint16_t shapeBefore = 0, shapeAfter = 0;
  uint32_t heapBefore = 0, heapAfter = 0;
  uint8_t attrAfter = 0, firstCellAttr = 0, lastCellAttr = 0, lastCell = 0;
  bool blinkingAfter = false, cursorOffAfter = true, pointerAfter = true;
  int inside = 0;
  const std::string script = Script().Text(inside).Leave();
  const host::RunResult result = RunWithTextScreen(script, [&] {
    // Differs from the article's 1Eh, so the checks can tell whose attribute the final clearing
    // used.
    crt::setTextAttr(0x4F);  // the caller's own attribute
    // The word at 0040:0060 is the BIOS's record of the cursor shape.
    shapeBefore = pc::peekWord(0x40, 0x60);
    heapBefore = rtl::maxAvail();
    ViewArticle("@Test>", 0x1E);
    // The state afterwards is collected inside the program, while the machine still exists, and
    // compared once the run is over.
    heapAfter = rtl::maxAvail();
    shapeAfter = pc::peekWord(0x40, 0x60);
    attrAfter = crt::textAttr();
    firstCellAttr = pc::peek(0xB800, 1);
    // Cell 2000 of the 80 × 25 screen starts at 1999 × 2 = 3998, with its attribute in the byte
    // behind it.
    lastCell = pc::peek(0xB800, 3998);
    lastCellAttr = pc::peek(0xB800, 3999);
    const pc::DeviceBlock& devices = pc::Machine::current().devices();
    // Bit 3 of the mode control register turns attribute bit 7 into blinking; the viewer clears it
    // while it runs and has to set it again.
    blinkingAfter = (devices.vga.attribute[pc::attr::kModeControl] & 0x08) != 0;
    cursorOffAfter = (devices.vga.crtc[pc::crtc::kCursorStart] & 0x20) != 0;
    pointerAfter = devices.input.mouse.visible();
  });
  ASSERT_EQ(result.exitCode, 0) << result.error;

  const TextScreen s = ReadText(inside);
  EXPECT_EQ(s.trimmed(1), "Zeile 1");
  EXPECT_TRUE(s.cursorOff);
  EXPECT_TRUE(s.pointerShown);
  EXPECT_FALSE(s.blinking);

  EXPECT_EQ(heapAfter, heapBefore) << "the lines are all released";
  EXPECT_EQ(shapeAfter, shapeBefore);
  EXPECT_FALSE(cursorOffAfter);
  EXPECT_TRUE(blinkingAfter);
  EXPECT_FALSE(pointerAfter);
  EXPECT_EQ(attrAfter, 0x4F);
  EXPECT_EQ(firstCellAttr, 0x4F) << "cleared in the caller's attribute";
  EXPECT_EQ(lastCell, ' ');
  EXPECT_EQ(lastCellAttr, 0x4F);
}

TEST_F(ViewArticleTest, AMissingArticleFileIsAnInputOutputErrorStop) {
  // No artikel.dat is written here, so opening it stops the program with error 2, file not found.
  // The script needs no leaving step because the viewer never gets as far as its keys.
  EXPECT_EQ(RunViewer(Script().str(), "@Test>").exitCode, 2);
  EXPECT_NE(echoed.find("Runtime error 2 at "), std::string::npos) << echoed;
}

}  // namespace
}  // namespace kv9::reader::viewer::testing
