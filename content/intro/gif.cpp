#include "content/intro/gif.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/formats/gif_format.h"

namespace kv9::content::intro {
namespace {

constexpr int kMinCodeSize = 8;
constexpr uint32_t kClear = 1u << kMinCodeSize, kEnd = kClear + 1, kFirstFree = kClear + 2;
constexpr uint32_t kTableSize = formats::kGifTableSize;

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8 & 0xFF));
}

std::vector<uint8_t> lzw(const std::vector<uint8_t>& pixels) {
  formats::GifCodeWriter out;
  std::unordered_map<uint32_t, uint32_t> table;  // (prefix code << 8 | pixel) -> code
  unsigned bits = kMinCodeSize + 1;
  uint32_t next = kFirstFree;
  out.put(kClear, bits);
  if (pixels.empty()) {
    out.put(kEnd, bits);
    return out.finish();
  }
  uint32_t prefix = pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    const uint32_t key = prefix << 8 | pixels[i];
    if (const auto it = table.find(key); it != table.end()) {
      prefix = it->second;
      continue;
    }
    out.put(prefix, bits);
    // The decoder adds its entry one code later, so the width grows once
    // the entry just made no longer fits the current width.
    if (next < kTableSize) {
      table.emplace(key, next);
      if (next == (1u << bits) && bits < formats::kGifMaxCodeSize) ++bits;
      ++next;
    }
    if (next == kTableSize) {
      out.put(kClear, bits);
      table.clear();
      bits = kMinCodeSize + 1;
      next = kFirstFree;
    }
    prefix = pixels[i];
  }
  out.put(prefix, bits);
  // The decoder adds an entry for this last code too before it reads the end code.
  if (next == (1u << bits) && bits < formats::kGifMaxCodeSize) ++bits;
  out.put(kEnd, bits);
  return out.finish();
}

}  // namespace

std::vector<uint8_t> encodeGif(const pictures::Canvas& image) {
  if (image.colours() != 256) throw std::invalid_argument("an intro GIF has 256 colours");
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
  put16(out, image.width());
  put16(out, image.height());
  out.push_back(0xF7);  // global colour table of 256 entries, 8 bits of colour resolution
  out.push_back(0);     // background colour
  out.push_back(0);     // no aspect ratio given
  for (const pictures::Rgb& c : image.palette().colours()) out.insert(out.end(), {c.r, c.g, c.b});
  out.push_back(formats::kGifImageSeparator);
  put16(out, 0);
  put16(out, 0);
  put16(out, image.width());
  put16(out, image.height());
  out.push_back(0);  // no local table, not interlaced
  out.push_back(kMinCodeSize);
  const std::vector<uint8_t> data = formats::gifSubBlocks(lzw(image.pixels()));
  out.insert(out.end(), data.begin(), data.end());
  out.push_back(formats::kGifTrailer);
  return out;
}

}  // namespace kv9::content::intro
