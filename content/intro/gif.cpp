#include "content/intro/gif.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace kv9::content::intro {
namespace {

constexpr int kMinCodeSize = 8;
constexpr uint32_t kClear = 1u << kMinCodeSize, kEnd = kClear + 1, kFirstFree = kClear + 2;
constexpr uint32_t kTableSize = 4096;

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8 & 0xFF));
}

// Codes packed least significant bit first.
class BitWriter {
 public:
  void put(uint32_t code, int bits) {
    buffer_ |= code << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
      buffer_ >>= 8;
      count_ -= 8;
    }
  }
  std::vector<uint8_t> finish() {
    if (count_ > 0) bytes_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
    buffer_ = 0;
    count_ = 0;
    return std::move(bytes_);
  }

 private:
  uint32_t buffer_ = 0;
  int count_ = 0;
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> lzw(const std::vector<uint8_t>& pixels) {
  BitWriter out;
  std::unordered_map<uint32_t, uint32_t> table;  // (prefix code << 8 | pixel) -> code
  int bits = kMinCodeSize + 1;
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
      if (next == (1u << bits) && bits < 12) ++bits;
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
  if (next == (1u << bits) && bits < 12) ++bits;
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
  out.push_back(0x2C);  // image descriptor
  put16(out, 0);
  put16(out, 0);
  put16(out, image.width());
  put16(out, image.height());
  out.push_back(0);  // no local table, not interlaced
  out.push_back(kMinCodeSize);
  const std::vector<uint8_t> data = lzw(image.pixels());
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);     // end of the image data
  out.push_back(0x3B);  // trailer
  return out;
}

}  // namespace kv9::content::intro
