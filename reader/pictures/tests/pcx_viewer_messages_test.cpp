// The viewer's refusals: a message on the screen as the caller left it,
// exit code 1 through the exit procedures, no mode change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "reader/pictures/tests/pcx_viewer_fixture.h"

namespace kv9::reader::testing {
namespace {

using pc::VideoAdapter;

// The layout fields are overwritten after the picture is built, so the pixel data still has the
// layout Picture16 gave it. That is enough here, since the cases expect a refusal based on the
// header.
FixturePicture WithLayout(uint8_t bitsPerPixel, uint8_t planes) {
  FixturePicture p = Picture16(8, 2, [](int, int) { return 3; });
  p.bitsPerPixel = bitsPerPixel;
  p.planes = planes;
  return p;
}

// Cuts the finished file to its first n bytes. With n = 127 the header lacks its last byte; an n
// above the file's size would pad with zeros instead.
std::vector<uint8_t> FirstBytes(const FixturePicture& p, size_t n) {
  std::vector<uint8_t> bytes = p.file();
  bytes.resize(n);
  return bytes;
}

struct MessageCase {
  const char* name;
  VideoAdapter adapter;
  std::function<std::vector<uint8_t>()> file;  // none: no file at all
  std::vector<std::string> lines;
  // Handed to view() along with the file name; empty for the cases that need no change to the
  // machine before the viewer starts.
  std::function<void()> before = {};
};

TEST(PcxViewerMessages, RefusalsWriteTheirMessageAndEndWithCode1BeforeAnyModeChange) {
  const std::vector<std::string> readError = {"Fehler beim Lesen von PICTURE.PCX", "Programm abgebrochen!"};
  // The adapters matter as much as the layouts: a 256-colour picture is refused on the EGA, and 1
  // bit in 4 planes, a layout the path tests show on a Hercules card, is refused there once the
  // BIOS mode byte is no longer 7.
  const MessageCase cases[] = {
      {"missing file", VideoAdapter::Vga, nullptr, readError},
      {"header of 127 bytes", VideoAdapter::Vga, [] { return FirstBytes(WithLayout(1, 4), 127); }, readError},
      {"8 bits in 4 planes", VideoAdapter::Vga, [] { return WithLayout(8, 4).file(); },
       {"Nicht unterstütztes PCX-Format: 8 Bit pro Pixel, 4 Farbebenen!"}},
      {"4 bits in 1 plane", VideoAdapter::Hercules, [] { return WithLayout(4, 1).file(); },
       {"Nicht unterstütztes PCX-Format: 4 Bit pro Pixel, 1 Farbebenen!"}},
      {"no planes", VideoAdapter::Ega, [] { return WithLayout(1, 0).file(); },
       {"Nicht unterstütztes PCX-Format: 1 Bit pro Pixel, 0 Farbebenen!"}},
      {"256 colours on EGA", VideoAdapter::Ega,
       [] { return Picture256(8, 2, [](int x, int) { return x; }).file(); },
       {"Ein 256-Farb-Bild kann dieses Programm auf einer EGA-Karte leider nicht zeigen!"}},
      {"monochrome card not in mode 7", VideoAdapter::Hercules, [] { return WithLayout(1, 4).file(); },
       {"Dieses Programm kann auf Ihrer Grafikkarte keine PCX-Grafiken ausgeben!"},
       [] { pc::poke(0x40, 0x49, 0x02); }},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerPc pc(c.adapter);
    // A null function means that nothing is written, so the viewer looks for a name that does not
    // exist.
    if (c.file) pc.writeFile("PICTURE.PCX", c.file());
    // The text mode each machine starts in: 7 on the monochrome card, 3 on the colour cards.
    const uint8_t textMode = c.adapter == VideoAdapter::Hercules ? 7 : 3;
    const ViewOutcome out = pc.view("PICTURE.PCX", c.before);
    EXPECT_EQ(out.run.exitCode, 1);
    EXPECT_TRUE(out.exitProcRan);
    EXPECT_FALSE(out.returned);
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(out.echoed, expected);
    // The case with a preparation step pokes the mode byte itself, so comparing it with the
    // starting mode would fail without any mode change by the viewer.
    if (!c.before) {
      EXPECT_EQ(pc.biosByte(0x49), textMode) << "no mode change";
    }
    const std::vector<std::string> rows = pc.textRows();
    // Fatal, because the loop below indexes rows by message line.
    ASSERT_GE(rows.size(), c.lines.size());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test and
    // whatever follows the message on its row is ignored.
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(rows[i].rfind(c.lines[i], 0), 0u) << rows[i];
  }
}

TEST(PcxViewerMessages, AFileTooShortForItsPaletteIsAnInputOutputErrorStop) {
  for (const VideoAdapter adapter : {VideoAdapter::Vga, VideoAdapter::Hercules}) {
    SCOPED_TRACE(adapter == VideoAdapter::Vga ? "VGA" : "Hercules");
    FixturePicture p = Picture256(8, 2, [](int x, int) { return x; });
    // The pixel data stays whole and only the palette is missing, so the stop must come from
    // reading the palette. It is a runtime error with code 100, not one of the refusals with code
    // 1.
    p.palette.clear();
    ViewerPc pc(adapter);
    const ViewOutcome out = pc.view(p);
    EXPECT_EQ(out.run.exitCode, 100) << "disk read error";
    EXPECT_TRUE(out.exitProcRan);
    // The address after "at " is left unchecked.
    EXPECT_EQ(out.echoed.rfind("Runtime error 100 at ", 0), 0u) << out.echoed;
  }
}

}  // namespace
}  // namespace kv9::reader::testing
