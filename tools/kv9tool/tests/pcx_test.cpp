// kv9tool pcx: a PNG into the reader's picture kinds and back through the
// reader's own viewer, and what does not fit.

#include <gtest/gtest.h>

#include <functional>

#include "platform/image/png.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

// A 6-bit DAC value as the screenshot shows it, so the colour survives the VGA.
uint8_t dac(int v) { return static_cast<uint8_t>(v * 255 / 63); }

using Colour = std::function<std::array<uint8_t, 3>(int x, int y)>;

// Lays the colours out row by row from the top, three bytes per pixel, so writePng gets width ×
// height × 3 bytes.
void writePicture(const std::filesystem::path& path, int width, int height, const Colour& colour) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (const uint8_t c : colour(x, y)) rgb.push_back(c);
  image::writePng(path, width, height, rgb);
}

// One picture the tests draw, convert and read back; colour gives the RGB bytes of any pixel, so
// both tests can build the same picture without a file to load.
struct Kind {
  const char* name;
  int width, height;
  Colour colour;
  // The viewer decodes a 640 × 480 picture from screen row 1: the picture's
  // row y is the screen's row y + 1, its last row is not shown and row 0
  // keeps colour 0.
  int shift = 0;
};

// GoogleTest finds this overload by the argument's namespace and names the case in its messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

class PcxRoundTrip : public ::testing::TestWithParam<Kind> {};

// Takes one picture through both commands, pcx and then show, and compares the PNG that went in
// with the PNG that came out. The space in the PCX name also takes a path with a space through
// both command lines.
TEST_P(PcxRoundTrip, TheReadersViewerShowsThePngsPixels) {
  const Kind& kind = GetParam();
  const kv9::tests::TempFolder folder("kv9tool-pcx");
  writePicture(folder / "in.png", kind.width, kind.height, kind.colour);
  const ToolRun convert = runTool({"pcx", (folder / "in.png").string(), (folder / "Ein Bild.pcx").string()});
  ASSERT_EQ(convert.exitCode, 0) << convert.err;
  const ToolRun show = runTool({"show", (folder / "Ein Bild.pcx").string(), (folder / "shown.png").string()});
  ASSERT_EQ(show.exitCode, 0) << show.out << show.err;
  const image::RgbImage in = image::readPng(folder / "in.png");
  const image::RgbImage shown = image::readPng(folder / "shown.png");
  // The size checks must come before the comparison: std::mismatch below is given no end for the
  // second range, so both ranges have to be equally long.
  ASSERT_EQ(shown.width, kind.width);
  ASSERT_EQ(shown.height, kind.height);
  const size_t row = static_cast<size_t>(kind.width) * 3;
  const size_t skipped = row * static_cast<size_t>(kind.shift);
  // Lines up the two pictures by dropping the last shift rows of the input and the first shift
  // rows of the screen. For 640 × 480 with shift 1, skipped is 1920 bytes and 919680 bytes remain
  // on each side; with shift 0 the whole pictures are compared.
  const std::vector<uint8_t> expected(in.rgb.begin(), in.rgb.end() - static_cast<std::ptrdiff_t>(skipped));
  const std::vector<uint8_t> seen(shown.rgb.begin() + static_cast<std::ptrdiff_t>(skipped), shown.rgb.end());
  const auto [a, b] = std::mismatch(expected.begin(), expected.end(), seen.begin());
  if (a != expected.end()) {
    // Turns the byte offset into a pixel of the picture, not of the screen: at width 640, byte
    // 1924 lies in pixel 641, which is (1, 1).
    const size_t pixel = static_cast<size_t>(a - expected.begin()) / 3;
    ADD_FAILURE() << "first different pixel (" << pixel % kind.width << ", " << pixel / kind.width << "): "
                  << int{expected[pixel * 3]} << "," << int{expected[pixel * 3 + 1]} << "," << int{expected[pixel * 3 + 2]}
                  << " shown as " << int{seen[pixel * 3]} << "," << int{seen[pixel * 3 + 1]} << "," << int{seen[pixel * 3 + 2]};
  }
  // The uncovered rows must have the colour of the picture's top left pixel, so the check relies
  // on that colour being colour 0 of the PCX. In planes16 it is 0,255,0. The loop does not run
  // when shift is 0.
  for (size_t i = 0; i < skipped; ++i) ASSERT_EQ(shown.rgb[i], in.rgb[i % 3]) << "the rows above the picture";
}

// Debian's netpbm on both ends: its PNG read by the tool, the tool's PCX
// read by netpbm, the same pixels; our PNG reader and PCX writer could share
// a misreading with our own tests, netpbm does not.
TEST_P(PcxRoundTrip, NetpbmsPngBecomesAPcxNetpbmReadsBack) {
  const Kind& kind = GetParam();
  if (!std::filesystem::exists("/usr/bin/pnmtopng") || !std::filesystem::exists("/usr/bin/pcxtoppm"))
    GTEST_SKIP() << "netpbm not installed";
  const kv9::tests::TempFolder folder("kv9tool-pcx");
  // The finished file is compared byte for byte at the end, so this header must be laid out
  // exactly as pcxtoppm writes it.
  std::string ppm = "P6\n" + std::to_string(kind.width) + " " + std::to_string(kind.height) + "\n255\n";
  for (int y = 0; y < kind.height; ++y)
    for (int x = 0; x < kind.width; ++x)
      for (const uint8_t c : kind.colour(x, y)) ppm += static_cast<char>(c);
  kv9::tests::writeFile(folder / "in.ppm", ppm);
  // The tools write their picture to standard output, hence the redirection. The paths go to the
  // shell unquoted, so the names passed here must hold no spaces or shell characters.
  const auto netpbm = [&](const char* tool, const char* in, const char* out) {
    const std::string command = std::string("/usr/bin/") + tool + " " + (folder / in).string() + " > " +
                                (folder / out).string() + " 2>/dev/null";
    return std::system(command.c_str());
  };
  ASSERT_EQ(netpbm("pnmtopng", "in.ppm", "in.png"), 0);
  ASSERT_EQ(runTool({"pcx", (folder / "in.png").string(), (folder / "out.pcx").string()}).exitCode, 0);
  ASSERT_EQ(netpbm("pcxtoppm", "out.pcx", "out.ppm"), 0);
  // The whole picture is compared without shift, because netpbm decodes the file and not a screen.
  // EXPECT_TRUE keeps a failure from printing two strings of up to 900 KB.
  EXPECT_TRUE(kv9::tests::readFile(folder / "out.ppm") == ppm);
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, PcxRoundTrip,
    ::testing::Values(Kind{"planes16", 640, 480,
                           [](int x, int y) {
                             // i runs from 0 to 15 and each value has its own red, so the picture
                             // has at most 16 colours. At (100, 50) it is (14 + 10 + 51) % 16 =
                             // 11, which gives the DAC values 44, 30 and 61.
                             const int i = (x / 7 + y / 5 + x * y / 97) % 16;
                             return std::array<uint8_t, 3>{dac(i * 4), dac(63 - i * 3), dac((i * 23) % 64)};
                           },
                           1},
                      Kind{"bytes256", 320, 200,
                           [](int x, int y) {
                             // Red takes the low six bits of i and green the top two, so all 256
                             // values give different colours. For i = 200 the DAC values are 8, 63
                             // and 56.
                             const int i = (x + 3 * y) % 256;
                             return std::array<uint8_t, 3>{dac(i & 63), dac((i >> 6) * 21), dac((i * 7) & 63)};
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each input misses by one property: 17 reds where 16 colours fit, 321 columns where 320 fit, and
// text instead of a PNG. A PNG that does not fit ends with exit code 1, a file that is no PNG with
// 2.
TEST(PcxCommand, RefusesWhatTheReaderCannotShowAndWritesNothing) {
  const kv9::tests::TempFolder folder("kv9tool-pcx");
  writePicture(folder / "colours17.png", 640, 480,
               [](int x, int) { return std::array<uint8_t, 3>{static_cast<uint8_t>(x % 17), 0, 0}; });
  writePicture(folder / "wide.png", 321, 200, [](int, int) { return std::array<uint8_t, 3>{}; });
  kv9::tests::writeFile(folder / "text.png", "not a picture");
  const struct {
    const char* file;
    int exitCode;
    const char* message;
  } cases[] = {{"colours17.png", 1, "more than 16 colours"},
               {"wide.png", 1, "321 x 200; the reader shows 640 x 480"},
               {"text.png", 2, "not a PNG file"}};
  for (const auto& c : cases) {
    // All cases name the same output, so a file written by one would also fail the checks of those
    // after it.
    const ToolRun run = runTool({"pcx", (folder / c.file).string(), (folder / "out.pcx").string()});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.file;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.file << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pcx")) << c.file;
  }
  // The three entries are the input files themselves; a fourth would be something the tool left
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3) << "a temporary file was left";
}

}  // namespace
}  // namespace kv9::tool::testing
