#include "content/intro/data_files.h"

#include <stdexcept>

namespace kv9::content::intro {
namespace {

void put16(std::vector<uint8_t>& out, size_t v) {
  if (v > 0xFFFF) throw std::invalid_argument("a size of the intro's files fits 16 bits");
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

std::vector<uint8_t> encodeBlockFile(const pictures::Canvas& block) {
  std::vector<uint8_t> out;
  put16(out, static_cast<size_t>(block.width()));
  put16(out, static_cast<size_t>(block.height()));
  out.insert(out.end(), block.pixels().begin(), block.pixels().end());
  return out;
}

std::vector<uint8_t> planarSpriteBytes(const pictures::Canvas& sprite) {
  std::vector<uint8_t> out;
  for (int b = 0; b < 4; ++b)
    for (int y = 0; y < sprite.height(); ++y)
      for (int x = b; x < sprite.width(); x += 4) out.push_back(sprite.at(x, y));
  return out;
}

pictures::Canvas spriteFromPlanar(int width, int height, std::span<const uint8_t> bytes) {
  if (bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw std::invalid_argument("a planar sprite has width x height bytes");
  }
  pictures::Canvas sprite(width, height, 256);
  size_t at = 0;
  for (int b = 0; b < 4; ++b)
    for (int y = 0; y < height; ++y)
      for (int x = b; x < width; x += 4) sprite.set(x, y, bytes[at++]);
  return sprite;
}

std::vector<uint8_t> encodeSpritesFile(const SpriteSet& sprites) {
  std::vector<uint8_t> out;
  auto put = [&](const pictures::Canvas& sprite) {
    if (static_cast<size_t>(sprite.width()) * static_cast<size_t>(sprite.height()) >= 65536) {
      throw std::invalid_argument("a sprite is smaller than 64 KiB");
    }
    put16(out, static_cast<size_t>(sprite.width()));
    put16(out, static_cast<size_t>(sprite.height()));
    const auto bytes = planarSpriteBytes(sprite);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  put(sprites.ship);
  put(sprites.shot);
  for (const pictures::Canvas& e : sprites.explosions) put(e);
  for (const pictures::Rgb& c : sprites.ship.palette().colours()) {
    out.insert(out.end(), {static_cast<uint8_t>(c.r >> 2), static_cast<uint8_t>(c.g >> 2), static_cast<uint8_t>(c.b >> 2)});
  }
  if (sprites.ship.colours() != 256) throw std::invalid_argument("the sprites' palette has 256 entries");
  return out;
}

std::vector<uint8_t> encodeSamplesFile(std::span<const std::vector<int8_t>> sounds) {
  std::vector<uint8_t> out;
  for (const auto& pcm : sounds) {
    if (pcm.size() >= 65536) throw std::invalid_argument("a sound is shorter than 64 KiB");
    put16(out, pcm.size());
    for (int8_t s : pcm) out.push_back(static_cast<uint8_t>(s));
  }
  return out;
}

}  // namespace kv9::content::intro
