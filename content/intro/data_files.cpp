/*
 * Packs canvases and sounds into the byte layouts of the intro's data files and reads a planar
 * sprite back into a canvas. The encoders check sizes here and leave the layout itself to the
 * formats functions. An input that breaks a limit throws, so the caller gets no partly filled
 * buffer.
 */
#include "content/intro/data_files.h"

#include <stdexcept>

#include "platform/formats/block_file_format.h"
#include "platform/formats/samples_format.h"
#include "platform/formats/sprites_format.h"

namespace kv9::content::intro {
namespace {

// Checks before narrowing: a plain cast would turn 70000 into 4464 and write a wrong size without
// notice.
uint16_t side(int v) {
  if (v < 0 || v > 0xFFFF) throw std::invalid_argument("a size of the intro's files fits 16 bits");
  return static_cast<uint16_t>(v);
}

}  // namespace

std::vector<uint8_t> encodeBlockFile(const pictures::Canvas& block) {
  return formats::encodeBlockFile({side(block.width()), side(block.height())}, block.pixels());
}

std::vector<uint8_t> planarSpriteBytes(const pictures::Canvas& sprite) {
  return formats::planarFromRows(side(sprite.width()), side(sprite.height()), sprite.pixels());
}

pictures::Canvas spriteFromPlanar(int width, int height, std::span<const uint8_t> bytes) {
  // The product is formed in size_t, and the length must match exactly before the bytes are
  // regrouped into rows.
  if (bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw std::invalid_argument("a planar sprite has width x height bytes");
  }
  pictures::Canvas sprite(width, height, 256);
  const std::vector<uint8_t> rows = formats::rowsFromPlanar(side(width), side(height), bytes);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) sprite.set(x, y, rows[static_cast<size_t>(y * width + x)]);
  return sprite;
}

std::vector<uint8_t> encodeSpritesFile(const SpriteSet& sprites) {
  std::vector<uint8_t> out;
  auto put = [&](const pictures::Canvas& sprite) {
    // side() limits each side but not the area: 300 x 300 passes it, yet has 90000 pixels.
    if (static_cast<size_t>(sprite.width()) * static_cast<size_t>(sprite.height()) > formats::kSpriteMaxPixels) {
      throw std::invalid_argument("a sprite is smaller than 64 KiB");
    }
    formats::appendSpriteRecord(out, {side(sprite.width()), side(sprite.height())}, planarSpriteBytes(sprite));
  };
  put(sprites.ship);
  put(sprites.shot);
  for (const pictures::Canvas& e : sprites.explosions) put(e);
  // The 8-bit components as the DAC's 6 bits.
  for (const pictures::Rgb& c : sprites.ship.palette().colours()) {
    // Drops the two low bits: 252 and 255 both become 63.
    out.insert(out.end(), {static_cast<uint8_t>(c.r >> 2), static_cast<uint8_t>(c.g >> 2), static_cast<uint8_t>(c.b >> 2)});
  }
  if (sprites.ship.colours() != 256) throw std::invalid_argument("the sprites' palette has 256 entries");
  return out;
}

std::vector<uint8_t> encodeSamplesFile(std::span<const std::vector<int8_t>> sounds) {
  std::vector<uint8_t> out;
  for (const auto& pcm : sounds) {
    if (pcm.size() > formats::kSampleMaxBytes) throw std::invalid_argument("a sound is shorter than 64 KiB");
    formats::appendSampleRecord(out, pcm);
  }
  return out;
}

}  // namespace kv9::content::intro
