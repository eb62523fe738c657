// The decoders on files written at test time by tools that share none of
// our code: netpbm's ppmtoilbm for ILBM (ByteRun1, 256 colours), giflib's
// gifbuild and Python's Pillow for GIF (comments over 255 bytes, an
// application extension, a graphic control extension, local colour tables,
// small tables and code sizes, interlacing). A test whose tool is missing is
// skipped; ./run installs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/common/output.h"
#include "intro/pictures/gif_decode.h"
#include "intro/pictures/iff_decode.h"
#include "tests/support/temp_folder.h"

namespace kv9::intro::pictures {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Rgb = std::array<uint8_t, 3>;

// 256 colours that stay distinct at 6 bits, with low bits the loaders drop.
Rgb Colour(size_t i) {
  return {static_cast<uint8_t>((i % 64) * 4 + 1), static_cast<uint8_t>((i / 4) * 4 + 2),
          static_cast<uint8_t>(((i * 7) % 64) * 4 + 3)};
}
// Stripes on the left, blocks of one colour (long runs) on the right.
size_t Index(size_t x, size_t y, size_t colours) {
  return (x < 160 ? x * 3 + y * 5 : (y / 10) * 16 + x / 40) % colours;
}

bool Succeeds(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
bool HasTool(const std::string& name) { return Succeeds("command -v " + name); }

// Debian's python3-pil belongs to the system's interpreter, which may not
// be the first python3 on the path.
std::string PythonWithPillow() {
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (Succeeds(std::string(python) + " -c 'import PIL'")) return python;
  return "";
}

class IndependentFiles : public ::testing::Test {
 protected:
  fs::path file(const std::string& name) const { return folder_ / name; }
  void run(const std::string& command) const { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

  // A binary PPM of 320 × 200 pixels.
  void writePpm(const std::string& name, size_t width, size_t height,
                const std::function<Rgb(size_t, size_t)>& pixel) const {
    std::string text = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes bytes(text.begin(), text.end());
    for (size_t y = 0; y < height; ++y)
      for (size_t x = 0; x < width; ++x) {
        const Rgb rgb = pixel(x, y);
        bytes.insert(bytes.end(), rgb.begin(), rgb.end());
      }
    content::writeFile(file(name), bytes);
  }

 private:
  kv9::tests::TempFolder folder_{"intro-pictures"};
};

TEST_F(IndependentFiles, NetpbmIlbmPicturesShowTheirRowsOneLowerInTheirColours) {
  if (!HasTool("ppmtoilbm")) GTEST_SKIP() << "netpbm's ppmtoilbm is not installed (Debian package netpbm)";
  writePpm("picture.ppm", 320, 200, [](size_t x, size_t y) { return Colour(Index(x, y, 256)); });
  writePpm("map.ppm", 16, 16, [](size_t x, size_t y) { return Colour(y * 16 + x); });
  // With the colour map given, and with ppmtoilbm choosing the map itself.
  for (const std::string& options : {"-aga -map " + file("map.ppm").string(), std::string("-aga -fixplanes 8 -compress")}) {
    run("ppmtoilbm " + options + " " + file("picture.ppm").string() + " > " + file("picture.iff").string() +
        " 2>/dev/null");
    const IffPicture picture = DecodeIff(content::readFile(file("picture.iff")));
    ASSERT_TRUE(picture.complete) << options;
    for (size_t r = 0; r < 199; ++r)
      for (size_t x = 0; x < 320; ++x) {
        const size_t shown = picture.screenRows[r * 320 + x];
        const Rgb expected = Colour(Index(x, r, 256));
        for (size_t c = 0; c < 3; ++c)
          ASSERT_EQ(picture.palette[3 * shown + c], expected[c] >> 2) << options << " image row " << r << " x " << x;
      }
  }
}

struct GifResult {
  std::optional<GifPicture> picture;
  std::unique_ptr<std::array<uint8_t, kGifWorkBytes>> planes = std::make_unique<std::array<uint8_t, kGifWorkBytes>>();
};

GifResult DecodeFile(const fs::path& path) {
  GifResult result;
  result.picture = DecodeGif(content::readFile(path), *result.planes);
  return result;
}

// Every pixel of the page shows colour(index(x, y)) at 6 bits.
void ExpectPage(const GifResult& result, const std::function<Rgb(size_t, size_t)>& colourAt, const std::string& what) {
  ASSERT_TRUE(result.picture) << what;
  ASSERT_TRUE(result.picture->palette) << what;
  EXPECT_EQ(result.picture->rows, 200u) << what;
  for (size_t y = 0; y < 200; ++y)
    for (size_t x = 0; x < 320; ++x) {
      const uint8_t shown = (*result.planes)[(x % 4) * kPlaneBytes + y * kPlaneRowBytes + x / 4];
      const Rgb expected = colourAt(x, y);
      for (size_t c = 0; c < 3; ++c)
        ASSERT_EQ((*result.picture->palette)[3 * shown + c], expected[c] >> 2) << what << " at " << x << "," << y;
    }
}

bool Contains(const Bytes& file, const Bytes& part) {
  return std::search(file.begin(), file.end(), part.begin(), part.end()) != file.end();
}

TEST_F(IndependentFiles, PillowGifsWithExtensionsInterlacingAndSmallTables) {
  const std::string python = PythonWithPillow();
  if (python.empty()) GTEST_SKIP() << "Python's Pillow is not installed (Debian package python3-pil)";
  const std::string script = R"(
import sys
from PIL import Image
def colour(i): return ((i % 64) * 4 + 1, (i // 4) * 4 + 2, ((i * 7) % 64) * 4 + 3)
def index(x, y, n): return (x * 3 + y * 5 if x < 160 else (y // 10) * 16 + x // 40) % n
def picture(n):
    im = Image.new('P', (320, 200))
    im.putpalette([c for i in range(n) for c in colour(i)])
    im.putdata([index(x, y, n) for y in range(200) for x in range(320)])
    return im
out = sys.argv[1]
picture(256).save(out + '/interlaced.gif', comment=b'K' * 600, loop=0, interlace=True)
picture(16).save(out + '/sixteen.gif', interlace=False, transparency=3, duration=100)
)";
  content::writeFile(file("make.py"), script);
  run(python + " " + file("make.py").string() + " " + file("").string());

  const Bytes interlaced = content::readFile(file("interlaced.gif"));
  ASSERT_TRUE(Contains(interlaced, {0x21, 0xFE, 0xFF})) << "a comment of more than one sub-block";
  ASSERT_TRUE(Contains(interlaced, {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E'}));
  ExpectPage(DecodeFile(file("interlaced.gif")), [](size_t x, size_t y) { return Colour(Index(x, y, 256)); },
             "interlaced.gif");
  ExpectPage(DecodeFile(file("sixteen.gif")), [](size_t x, size_t y) { return Colour(Index(x, y, 16)); },
             "sixteen.gif");
}

TEST_F(IndependentFiles, GiflibGifWithALocalTableAndTheSmallestCodeSize) {
  if (!HasTool("gifbuild")) GTEST_SKIP() << "giflib's gifbuild is not installed (Debian package giflib-tools)";
  const std::string keys = "abcd";
  std::string text = "screen width 320\nscreen height 200\nscreen map\n";
  for (size_t i = 0; i < 4; ++i) text += "rgb 255 255 255 is " + keys.substr(i, 1) + "\n";
  // gifbuild writes a comment as one sub-block whatever its length: keep it short.
  text += "end\n\ncomment\n" + std::string(200, 'g') + "\nend\n\nimage # 1\nimage left 0\nimage top 0\n";
  text += "image interlaced\nimage map\n";
  for (size_t i = 0; i < 4; ++i) {
    const Rgb rgb = Colour(i * 50);
    text += "rgb " + std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " + std::to_string(rgb[2]) + " is " +
            keys.substr(i, 1) + "\n";
  }
  text += "end\nimage bits 320 by 200\n";
  for (size_t y = 0; y < 200; ++y) {
    for (size_t x = 0; x < 320; ++x) text += keys[Index(x, y, 4)];
    text += "\n";
  }
  content::writeFile(file("local.txt"), text);
  run("gifbuild " + file("local.txt").string() + " > " + file("local.gif").string());

  const Bytes gif = content::readFile(file("local.gif"));
  ASSERT_TRUE(Contains(gif, {0x2C, 0, 0, 0, 0, 0x40, 0x01, 0xC8, 0x00, 0xC1})) << "an interlaced image, 4 local colours";
  ExpectPage(DecodeFile(file("local.gif")), [](size_t x, size_t y) { return Colour(Index(x, y, 4) * 50); },
             "local.gif");
}

}  // namespace
}  // namespace kv9::intro::pictures
