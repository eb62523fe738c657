/*
 * Turns a 320×200 canvas into an ILBM file in memory and back again. Encoding splits each row into
 * bitplanes, packs every plane row on its own and wraps the result in chunks; the FORM's content
 * is built first because its length stands ahead of it. Decoding finds the chunks by their tags
 * and gathers the plane bits back into colour indices. Both directions assume the same fixed size
 * and plane count, and input that does not fit ends in an IlbmError.
 */
#include "content/intro/ilbm.h"

#include <algorithm>
#include <string>

namespace kv9::content::intro {
namespace {

using namespace formats;

constexpr int kWidth = kIlbmWidth, kHeight = kIlbmHeight, kPlanes = kIlbmPlanes;

// Writes the tag's four characters without the terminating zero.
void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (size_t i = 0; i < kIffTagBytes; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putBig16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// A chunk: tag, big-endian length, data, a pad byte after odd-sized data.
void putChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& data) {
  putTag(out, tag);
  putBig32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  // The stored length leaves the pad byte out. Without the pad, a tag after odd-sized data would
  // land on an odd offset, where findIlbmTag does not look.
  if (data.size() % 2) out.push_back(0);
}

// The fields add up to 20 bytes. With FORM, its length and ILBM taking 12 bytes and each chunk
// header 8, this puts CMAP at offset 40 and, after 768 palette bytes, BODY at 816.
std::vector<uint8_t> bitmapHeader() {
  std::vector<uint8_t> h;
  putBig16(h, kWidth);
  putBig16(h, kHeight);
  putBig16(h, 0);  // x origin
  putBig16(h, 0);  // y origin
  h.push_back(kPlanes);
  h.push_back(kIlbmNoMask);
  h.push_back(kIlbmByteRun1);
  h.push_back(0);  // pad
  putBig16(h, 0);  // transparent colour
  h.push_back(5);  // pixel aspect 5:6, the 320×200 screen's
  h.push_back(6);
  putBig16(h, kWidth);  // page size
  putBig16(h, kHeight);
  return h;
}

std::vector<uint8_t> body(const pictures::Canvas& image) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> planeRow(kIlbmPlaneRowBytes);
  for (int y = 0; y < kHeight; ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      // The buffer is reused and bits are only ever switched on, so bits of the previous plane
      // would remain without this.
      std::fill(planeRow.begin(), planeRow.end(), 0);
      for (int x = 0; x < kWidth; ++x) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. A pixel of colour 5
        // sets its bit in planes 0 and 2.
        if (image.at(x, y) >> plane & 1) planeRow[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
      // Packing each plane row separately keeps runs from crossing into the next, as decodeIlbm
      // unpacks exactly one plane row at a time.
      const auto packed = packByteRun1(planeRow);
      out.insert(out.end(), packed.begin(), packed.end());
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> encodeIlbm(const pictures::Canvas& image) {
  if (image.width() != kWidth || image.height() != kHeight || image.colours() != 256) {
    throw IlbmError("an intro picture is 320x200 with 256 colours");
  }
  std::vector<uint8_t> palette;
  for (const pictures::Rgb& c : image.palette().colours()) palette.insert(palette.end(), {c.r, c.g, c.b});

  std::vector<uint8_t> form;
  putTag(form, kIlbmType);
  putChunk(form, kIlbmHeader, bitmapHeader());
  putChunk(form, kIlbmPalette, palette);
  putChunk(form, kIlbmBody, body(image));
  std::vector<uint8_t> file;
  putTag(file, kIffForm);
  // The length counts the ILBM tag and all chunks but not the 8 bytes of FORM and the length
  // itself.
  putBig32(file, static_cast<uint32_t>(form.size()));
  file.insert(file.end(), form.begin(), form.end());
  if (file.size() >= kIlbmSizeLimit) {
    throw IlbmError("the picture packs to " + std::to_string(file.size()) + " bytes, the intro reads less than 64 KiB");
  }
  return file;
}

// Looks at every even offset instead of stepping from chunk to chunk, so equal bytes inside
// earlier data would be found first.
size_t findIlbmTag(std::span<const uint8_t> file, const char (&tag)[5]) {
  for (size_t p = 0; p + kIffTagBytes <= file.size(); p += 2) {
    if (std::equal(tag, tag + kIffTagBytes, file.begin() + static_cast<std::ptrdiff_t>(p))) return p;
  }
  return file.size();
}

pictures::Canvas decodeIlbm(std::span<const uint8_t> file) {
  const size_t form = findIlbmTag(file, kIffForm), ilbm = findIlbmTag(file, kIlbmType),
               bmhd = findIlbmTag(file, kIlbmHeader), cmap = findIlbmTag(file, kIlbmPalette),
               bodyAt = findIlbmTag(file, kIlbmBody);
  for (size_t at : {form, ilbm, bmhd, cmap, bodyAt}) {
    if (at == file.size()) throw IlbmError("a tag the intro looks for is missing");
  }
  pictures::Canvas image(kWidth, kHeight, 256);
  // This one check covers all the palette reads in the loop below.
  if (cmap + kIffChunkHeader + kIlbmPaletteBytes > file.size()) throw IlbmError("the palette runs past the end of the file");
  for (int i = 0; i < 256; ++i) {
    const size_t at = cmap + kIffChunkHeader + 3 * static_cast<size_t>(i);
    image.palette().setExact(i, {file[at], file[at + 1], file[at + 2]});
  }
  // The body's stored length is not used; only the end of the file limits the reading.
  size_t pos = bodyAt + kIffChunkHeader;
  auto next = [&]() -> uint8_t {
    if (pos >= file.size()) throw IlbmError("the body ends before the picture does");
    return file[pos++];
  };
  std::vector<uint8_t> planeRow(kIlbmPlaneRowBytes);
  for (int y = 0; y < kHeight; ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      unpackByteRun1(next, planeRow);
      for (int x = 0; x < kWidth; ++x) {
        // Each plane adds its bit to what the earlier planes left: colour 5 grows from 0 to 1 at
        // plane 0 and to 5 at plane 2.
        if (planeRow[static_cast<size_t>(x / 8)] & (0x80 >> (x % 8))) image.set(x, y, image.at(x, y) | 1 << plane);
      }
    }
  }
  return image;
}

}  // namespace kv9::content::intro
