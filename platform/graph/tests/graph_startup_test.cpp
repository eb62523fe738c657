/*
 * Starts and closes the graphics library on machines with different adapters and checks the error
 * code, the BIOS mode and the values handed back. The tests build GraphMachine themselves instead
 * of using the fixture, since registering the driver and calling initGraph() are what is being
 * tested. Constructing a machine resets the library's state and destroying it closes graphics, so
 * cases run in a loop do not affect one another.
 */
#include <set>
#include <string>
#include <vector>

#include "platform/graph/tests/graph_fixture.h"

namespace kv9::graph {
namespace {

using testing::GraphMachine;

TEST(GraphStartupTest, TheBuiltInDriverStartsTheVgaIn640x480) {
  GraphMachine pc;
  EXPECT_GE(registerBuiltinDriver(), 0);
  int driver = kVga, mode = kVgaHi;
  initGraph(driver, mode, "");
  EXPECT_EQ(graphResult(), kOk);
  EXPECT_EQ(pc.biosMode(), 0x12);
  EXPECT_EQ(getMaxX(), 639);
  EXPECT_EQ(getMaxY(), 479);
  EXPECT_EQ(getColor(), getMaxColor());
  EXPECT_EQ(getFillSettings().pattern, kSolidFill);
}

TEST(GraphStartupTest, DetectionPicksTheBestModeOfTheAdapter) {
  struct Case {
    pc::VideoAdapter adapter;
    int driver, mode;
    uint8_t biosMode;
  };
  // kDetect makes initGraph() an output call as well: it writes the chosen driver and mode back
  // into its arguments, which is why both are variables.
  for (const Case& c : std::vector<Case>{{pc::VideoAdapter::Vga, kVga, kVgaHi, 0x12},
                                         {pc::VideoAdapter::Ega, kEga, kEgaHi, 0x10}}) {
    GraphMachine pc(c.adapter);
    registerBuiltinDriver();
    int driver = kDetect, mode = 0;
    initGraph(driver, mode, "");
    EXPECT_EQ(graphResult(), kOk);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(pc.biosMode(), c.biosMode);
  }
}

TEST(GraphStartupTest, FailedStartUpsReportTheirCodeAndLeaveTheTextScreen) {
  struct Case {
    pc::VideoAdapter adapter;
    bool registered;
    int driver, mode;
    int error;
  };
  // The codes separate a driver whose adapter is absent, a mode the driver does not have, a known
  // driver that is not available and a driver number that does not exist.
  const std::vector<Case> cases = {
      {pc::VideoAdapter::Ega, true, kVga, kVgaHi, kNotDetected},
      {pc::VideoAdapter::Hercules, true, kVga, kVgaHi, kNotDetected},
      {pc::VideoAdapter::Hercules, true, kDetect, 0, kNotDetected},
      {pc::VideoAdapter::Ega, true, kEga, kVgaHi, kInvalidMode},
      {pc::VideoAdapter::Vga, true, kVga, 7, kInvalidMode},
      {pc::VideoAdapter::Vga, false, kVga, kVgaHi, kFileNotFound},
      {pc::VideoAdapter::Vga, true, kHercMono, 0, kFileNotFound},
      {pc::VideoAdapter::Vga, true, 42, 0, kInvalidDriver},
  };
  for (const Case& c : cases) {
    GraphMachine pc(c.adapter);
    const uint8_t textMode = pc.biosMode();
    if (c.registered) registerBuiltinDriver();
    int driver = c.driver, mode = c.mode;
    initGraph(driver, mode, "C:\\GRAFIK");
    EXPECT_EQ(graphResult(), c.error) << "driver " << c.driver << " mode " << c.mode;
    // The reset also matters below: the code read after bar() must come from bar() itself.
    EXPECT_EQ(graphResult(), kOk) << "reading the result resets it";
    EXPECT_EQ(pc.biosMode(), textMode);
    bar(0, 0, 10, 10);
    EXPECT_EQ(graphResult(), kNoInitGraph) << "nothing is drawn before a start-up";
  }
}

TEST(GraphStartupTest, EveryErrorCodeHasItsOwnText) {
  std::set<std::string> texts;
  for (int code = kInvalidFontNum; code <= kOk; ++code) {
    const std::string text(graphErrorText(code));
    EXPECT_FALSE(text.empty());
    texts.insert(text);
  }
  // The set drops duplicates, so two codes sharing a text would leave fewer than 15.
  EXPECT_EQ(texts.size(), 15u);
  EXPECT_EQ(graphErrorText(kFileNotFound), "Graphics driver file not found");
  EXPECT_EQ(graphErrorText(kNotDetected), "No suitable graphics adapter found");
  EXPECT_FALSE(graphErrorText(-99).empty());
}

TEST(GraphStartupTest, CloseGraphRestoresTheTextModeFoundAtStartUp) {
  GraphMachine pc;
  pc::Registers r;
  // Mode 2 differs from the library's default of 3, so the check after closeGraph() can tell a
  // restored mode from the default.
  r.ax = 0x0002;  // 80 × 25 without colour burst
  pc.machine().interrupt(0x10, r);
  registerBuiltinDriver();
  int driver = kVga, mode = kVgaHi;
  initGraph(driver, mode, "");
  // The second start finds mode 12h on the screen; it must not replace the text mode remembered by
  // the first, or closeGraph() would return to graphics.
  initGraph(driver, mode, "");  // started again from graphics, as before every picture
  EXPECT_EQ(pc.biosMode(), 0x12);
  closeGraph();
  EXPECT_EQ(pc.biosMode(), 0x02);
  putPixel(1, 1, 1);
  EXPECT_EQ(graphResult(), kNoInitGraph);
}

}  // namespace
}  // namespace kv9::graph
