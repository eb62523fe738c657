// kv9tool pcx IN.png OUT.pcx
//
// A PNG as one of the reader's picture kinds: 640 × 480 with up to 16
// colours (four bit planes) or 320 × 200 with up to 256 colours (one byte a
// pixel and the palette block), written by the same encoder as the
// magazine's own pictures. The palette keeps the PNG's colours; the VGA
// shows the top 6 bits of each component.

#include <cstdio>
#include <map>
#include <string>

#include "content/pictures/canvas.h"
#include "content/pictures/pcx.h"
#include "platform/image/png.h"
#include "tools/kv9tool/command.h"
#include "tools/kv9tool/host_files.h"

namespace kv9::tool {
namespace {

namespace fs = std::filesystem;

int runPcx(const Args& args) {
  if (args.size() != 2) throw UsageError("expected IN.png OUT.pcx");
  const fs::path in = args[0];
  const fs::path out = args[1];
  const fs::path inputs[] = {in};
  refuseOverwrite(out, inputs);
  image::RgbImage png;
  try {
    png = image::readPng(in);
  } catch (const std::exception& e) {
    throw InputError(e.what());
  }
  const bool planar = png.width == 640 && png.height == 480;
  if (!planar && !(png.width == 320 && png.height == 200)) {
    std::fprintf(stderr, "kv9tool pcx: %s: %d x %d; the reader shows 640 x 480 (16 colours) or 320 x 200 (256 colours)\n",
                 in.string().c_str(), png.width, png.height);
    return kProblems;
  }
  const int colours = planar ? 16 : 256;
  // Palette indices in the order the colours first appear.
  std::map<uint32_t, int> index;
  for (size_t i = 0; i < png.rgb.size(); i += 3) {
    const uint32_t c = uint32_t{png.rgb[i]} << 16 | uint32_t{png.rgb[i + 1]} << 8 | png.rgb[i + 2];
    if (index.count(c)) continue;
    if (static_cast<int>(index.size()) == colours) {
      std::fprintf(stderr, "kv9tool pcx: %s: more than %d colours; a %d x %d picture of the reader has at most %d\n",
                   in.string().c_str(), colours, png.width, png.height, colours);
      return kProblems;
    }
    index.emplace(c, static_cast<int>(index.size()));
  }
  pictures::Canvas canvas(png.width, png.height, colours);
  for (const auto& [c, i] : index)
    canvas.palette().setExact(i, {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const size_t p = (static_cast<size_t>(y) * png.width + x) * 3;
      canvas.set(x, y, index.at(uint32_t{png.rgb[p]} << 16 | uint32_t{png.rgb[p + 1]} << 8 | png.rgb[p + 2]));
    }
  }
  writeOutput(out, pictures::encodePcx(canvas));
  return kFine;
}

}  // namespace

const Command kPcxCommand{
    "pcx", "a PNG as a picture of the reader (PCX)",
    "usage: kv9tool pcx IN.png OUT.pcx\n\n"
    "Writes the PNG as a PCX picture the reader shows: 640 x 480 with at most 16 colours\n"
    "(4 planes) or 320 x 200 with at most 256 colours. Another size or too many colours\n"
    "is refused with a message (exit code 1). The VGA shows 6 bits of each component:\n"
    "colours that differ only in the lowest 2 bits look the same. The reader's viewer\n"
    "shows a 640 x 480 picture from screen row 1 on: its last row is not seen.\n",
    runPcx};

}  // namespace kv9::tool
