#include "intro/pictures/gif_decode.h"

#include <algorithm>

#include "intro/pictures/gif_lzw.h"
#include "platform/formats/gif_format.h"

namespace kv9::intro::pictures {
namespace {

constexpr uint8_t kExtensionIntroducer = formats::kGifExtensionIntroducer;
constexpr uint8_t kImageSeparator = formats::kGifImageSeparator;
constexpr size_t kScreenDescriptorEnd = 13;  // signature and logical screen descriptor
constexpr size_t kImageDescriptorBytes = 9;

// A read position in the file that knows when the file has ended.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> file) : file_(file) {}
  bool has(size_t count) const { return count <= file_.size() - std::min(position_, file_.size()); }
  uint8_t byte() { return file_[position_++]; }
  uint16_t word() {
    const uint16_t low = byte();
    return static_cast<uint16_t>(low | (byte() << 8));
  }
  void skip(size_t count) { position_ += count; }
  size_t position() const { return position_; }

 private:
  std::span<const uint8_t> file_;
  size_t position_ = 0;
};

// A colour table of 2^(size bits + 1) entries at the cursor, shifted to DAC
// values; nullopt when the file ends inside it.
std::optional<DacTable> ReadColourTable(Cursor& at, uint8_t flags) {
  const size_t entries = size_t{2} << (flags & 7);
  if (!at.has(3 * entries)) return std::nullopt;
  DacTable table{};
  for (size_t i = 0; i < 3 * entries; ++i) table[i] = at.byte() >> 2;
  return table;
}

// Skips an extension's data sub-blocks up to and including the zero
// terminator; false when the file ends first.
bool SkipSubBlocks(Cursor& at) {
  for (;;) {
    if (!at.has(1)) return false;
    const uint8_t length = at.byte();
    if (length == 0) return true;
    if (!at.has(length)) return false;
    at.skip(length);
  }
}

// Puts decoded pixels, counted over the whole image, at their page places.
class PagePlacer {
 public:
  PagePlacer(size_t width, size_t height, bool interlaced, std::span<uint8_t, kGifWorkBytes> planes)
      : width_(width), height_(height), interlaced_(interlaced), planes_(planes), row_(rowOf(0)) {}

  bool put(uint8_t pixel) {
    if (row_ < kPageRows && column_ < kPageWidth)
      planes_[(column_ % 4) * kPlaneBytes + row_ * kPlaneRowBytes + column_ / 4] = pixel;
    if (++column_ < width_) return true;
    column_ = 0;
    ++line_;
    row_ = rowOf(line_);
    // Pixels beyond width × height are not wanted; without interlacing
    // nothing below the page is either.
    return line_ < height_ && (interlaced_ || row_ < kPageRows);
  }

 private:
  size_t rowOf(size_t line) const { return interlaced_ ? InterlacedRow(line, height_) : line; }

  size_t width_, height_;
  bool interlaced_;
  std::span<uint8_t, kGifWorkBytes> planes_;
  size_t column_ = 0, line_ = 0;
  size_t row_;
};

}  // namespace

size_t InterlacedRow(size_t line, size_t height) {
  struct Pass {
    size_t firstRow, step;
  };
  constexpr Pass kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const Pass& pass : kPasses) {
    const size_t lines = height > pass.firstRow ? (height - pass.firstRow + pass.step - 1) / pass.step : 0;
    if (line < lines) return pass.firstRow + line * pass.step;
    line -= lines;
  }
  return height;
}

std::optional<GifPicture> DecodeGif(std::span<const uint8_t> file, std::span<uint8_t, kGifWorkBytes> planes) {
  Cursor at(file);
  if (!at.has(kScreenDescriptorEnd) || at.byte() != 'G' || at.byte() != 'I' || at.byte() != 'F') return std::nullopt;
  at.skip(7);  // version, screen width and height
  const uint8_t screenFlags = at.byte();
  at.skip(2);  // background colour, aspect ratio

  GifPicture picture;
  if (screenFlags & 0x80) {
    picture.palette = ReadColourTable(at, screenFlags);
    if (!picture.palette) return std::nullopt;
  }

  // Extensions (comments, graphic control, application data) before the
  // image are skipped whole, however many sub-blocks they hold.
  for (;;) {
    if (!at.has(1)) return std::nullopt;
    const uint8_t introducer = at.byte();
    if (introducer == kImageSeparator) break;
    if (introducer != kExtensionIntroducer || !at.has(1)) return std::nullopt;
    at.skip(1);  // the extension's label
    if (!SkipSubBlocks(at)) return std::nullopt;
  }

  if (!at.has(kImageDescriptorBytes)) return std::nullopt;
  at.skip(4);  // left and top are not used
  const size_t width = at.word();
  const size_t height = at.word();
  const uint8_t imageFlags = at.byte();
  if (width == 0 || height == 0) return std::nullopt;
  if (imageFlags & 0x80) {
    picture.palette = ReadColourTable(at, imageFlags);
    if (!picture.palette) return std::nullopt;
  }
  const bool interlaced = (imageFlags & 0x40) != 0;

  if (!at.has(1)) return std::nullopt;
  const unsigned minimumCodeSize = at.byte();
  if (minimumCodeSize < 2 || minimumCodeSize > 8) return std::nullopt;

  picture.rows = std::min(height, kPageRows);
  CodeReader codes(file, at.position());
  PagePlacer placer(width, height, interlaced, planes);
  DecodeLzw(codes, minimumCodeSize, [&](uint8_t pixel) { return placer.put(pixel); });
  return picture;
}

}  // namespace kv9::intro::pictures
