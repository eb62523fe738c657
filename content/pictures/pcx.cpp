/*
 * Converts between a Canvas and PCX bytes in both directions. The encoder picks the layout from
 * the canvas's colour count, then writes header, runs and, for 256 colours, the palette block. The
 * decoder checks the header before it allocates anything, expands one scan line at a time into a
 * buffer holding all planes, and reads the palette last. Errors in the input surface as PcxError.
 */
#include "content/pictures/pcx.h"

#include <algorithm>

namespace kv9::pictures {

std::vector<uint8_t> encodePcx(const Canvas& image, int hdpi, int vdpi) {
  const bool planar = image.colours() == 16;
  const int bytesPerLine = ((planar ? (image.width() + 7) / 8 : image.width()) + 1) & ~1;
  const int planes = planar ? 4 : 1;

  PcxHeader header;
  header.manufacturer = 10;
  header.version = 5;
  header.encoding = 1;
  header.bitsPerPixel = planar ? 1 : 8;
  header.xmax = static_cast<uint16_t>(image.width() - 1);
  header.ymax = static_cast<uint16_t>(image.height() - 1);
  header.hdpi = static_cast<uint16_t>(hdpi);
  header.vdpi = static_cast<uint16_t>(vdpi);
  for (size_t i = 0; i < 16; ++i) {
    const Rgb c = image.palette()[static_cast<int>(i)];
    header.colormap[3 * i] = c.r;
    header.colormap[3 * i + 1] = c.g;
    header.colormap[3 * i + 2] = c.b;
  }
  header.nplanes = static_cast<uint8_t>(planes);
  header.bytesPerLine = static_cast<uint16_t>(bytesPerLine);
  header.paletteInfo = 1;
  std::vector<uint8_t> out(kPcxHeaderSize);
  formats::encodePcxHeader(header, std::span(out).first<formats::kPcxHeaderSize>());

  std::vector<uint8_t> plane(static_cast<size_t>(bytesPerLine));
  for (int y = 0; y < image.height(); ++y)
    for (int p = 0; p < planes; ++p) {
      // Clearing is needed because planar bits are only ORed in, and it also zeroes the padding.
      std::fill(plane.begin(), plane.end(), uint8_t{0});
      for (int x = 0; x < image.width(); ++x) {
        if (planar) {
          // Plane p carries bit p of the colour, with the leftmost pixel in the highest bit: x =
          // 10 goes to byte 1, mask 0x20.
          if (image.at(x, y) & (1 << p)) plane[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        } else {
          plane[static_cast<size_t>(x)] = image.at(x, y);
        }
      }
      formats::appendPcxRuns(plane, out);
    }

  if (!planar) {
    out.push_back(kPcxPaletteMarker);
    for (int i = 0; i < 256; ++i) {
      Rgb c = image.palette()[i];
      out.insert(out.end(), {c.r, c.g, c.b});
    }
  }
  return out;
}

PcxHeader readPcxHeader(std::span<const uint8_t> file) {
  if (file.size() < kPcxHeaderSize) throw PcxError("PCX file shorter than its header");
  return formats::decodePcxHeader(file.first<formats::kPcxHeaderSize>());
}

PcxPicture decodePcx(std::span<const uint8_t> file, int lines) {
  const PcxHeader h = readPcxHeader(file);
  if (h.manufacturer != 10 || h.encoding != 1) throw PcxError("not a run-length encoded PCX file");
  const bool planar = h.bitsPerPixel == 1 && h.nplanes == 4;
  const bool chunky = h.bitsPerPixel == 8 && h.nplanes == 1;
  if (!planar && !chunky) throw PcxError("unsupported PCX layout");
  // The bounds are inclusive and unsigned, so a reversed pair must be refused before width and
  // height are used; the 4096 limit caps the allocation.
  if (h.xmax < h.xmin || h.ymax < h.ymin || h.width() > 4096 || h.height() > 4096) throw PcxError("bad PCX size");
  const int needed = planar ? (h.width() + 7) / 8 : h.width();
  if (h.bytesPerLine < needed) throw PcxError("PCX line too short for its width");

  PcxPicture pic{h, Canvas(h.width(), h.height(), planar ? 16 : 256), 0};
  // Counts above the height are clamped. Rows that are not decoded keep the canvas's initial
  // content.
  const int count = lines < 0 ? h.height() : std::min(lines, h.height());
  size_t pos = kPcxHeaderSize;
  const size_t lineBytes = static_cast<size_t>(h.bytesPerLine) * static_cast<size_t>(h.nplanes);
  std::vector<uint8_t> line(lineBytes);
  for (int y = 0; y < count; ++y) {
    size_t filled = 0;
    while (filled < lineBytes) {
      if (pos >= file.size()) throw PcxError("PCX data ends early");
      uint8_t b = file[pos++];
      size_t run = 1;
      // The two top bits mark a run and the low six give its length: 0xC5 0x07 stands for five
      // bytes of 7. A literal of 0xC0 or more therefore needs a run of its own.
      if (b >= 0xC0) {
        run = b & 0x3F;
        if (pos >= file.size()) throw PcxError("PCX data ends early");
        b = file[pos++];
      }
      // A run may pass from one plane to the next but not past the line, which also keeps the fill
      // inside the buffer.
      if (filled + run > lineBytes) throw PcxError("PCX run crosses the end of a scan line");
      std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(filled), run, b);
      filled += run;
    }
    for (int x = 0; x < h.width(); ++x) {
      int colour = 0;
      if (planar) {
        for (int p = 0; p < 4; ++p) {
          uint8_t byte = line[static_cast<size_t>(p * h.bytesPerLine + x / 8)];
          if (byte & (0x80 >> (x % 8))) colour |= 1 << p;
        }
      } else {
        colour = line[static_cast<size_t>(x)];
      }
      pic.image.set(x, y, colour);
    }
  }
  pic.dataEnd = pos;

  // setExact keeps the file's components unsnapped, so colours that are not multiples of 4
  // survive.
  if (planar) {
    for (size_t i = 0; i < 16; ++i)
      pic.image.palette().setExact(static_cast<int>(i),
                                   {h.colormap[3 * i], h.colormap[3 * i + 1], h.colormap[3 * i + 2]});
  } else {
    if (file.size() < kPcxHeaderSize + formats::kPcxPaletteBlock ||
        file[file.size() - formats::kPcxPaletteBlock] != kPcxPaletteMarker)
      throw PcxError("256-colour PCX without palette block");
    // The palette is located from the end of the file, not from pos, so it is found even when only
    // some lines were decoded.
    const size_t base = file.size() - formats::kPcxPaletteBytes;
    for (int i = 0; i < 256; ++i) {
      size_t at = base + static_cast<size_t>(3 * i);
      pic.image.palette().setExact(i, {file[at], file[at + 1], file[at + 2]});
    }
  }
  return pic;
}

}  // namespace kv9::pictures
