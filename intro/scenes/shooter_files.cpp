// The shooter's two data files, sprites.dat (the six sprites and the
// palette) and samples.dat (the three sounds); their layouts are
// platform/formats/sprites_format.h and samples_format.h. A missing or
// short file stops the program with its I/O error.

#include <algorithm>
#include <vector>

#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/sound/sample_playback.h"
#include "intro/video/dac.h"
#include "platform/pc.h"
#include "platform/rtl/byte_file.h"
#include "platform/rtl/runtime.h"

namespace kv9::intro::scenes {
namespace {

void ReadSprite(rtl::ByteFile& file, video::PlanarSprite& sprite) {
  // The width and the height, a word read each.
  std::array<uint8_t, formats::kSizeHeaderBytes> header{};
  for (const size_t field : {formats::size_field::kWidth, formats::size_field::kHeight})
    file.blockReadExact(std::span(header).subspan(field, 2));
  const auto [width, height] = formats::decodeSizeHeader(header);
  // The pixel count is a 16-bit product, as the file's reader always took
  // it. Should it wrap, the sprite keeps only the whole rows those bytes
  // give, so drawing never reads past them.
  const auto count = static_cast<uint16_t>(uint32_t{width} * height);
  sprite.pixels.assign(count, 0);
  file.blockReadExact(sprite.pixels);
  sprite.width = width;
  sprite.height = width == 0 ? 0 : std::min<uint16_t>(height, static_cast<uint16_t>(count / width));
  sprite.pixels.resize(size_t{sprite.width} * sprite.height);
}

void ReadSample(rtl::ByteFile& file, Sample& sample) {
  std::array<uint8_t, formats::kSampleLengthBytes> length{};
  file.blockReadExact(length);
  sample.length = formats::decodeSampleLength(length);
  std::vector<uint8_t> bytes(sample.length);
  file.blockReadExact(bytes);
  // Signed 8-bit to the unsigned bytes the DSP plays.
  for (uint8_t& b : bytes) b = formats::unsignedSample(b);
  sample.data = pc::FarPtr{};
  if (sample.length == 0) return;
  sample.data = rtl::getMem(sample.length);
  pc::copyToMemory(sample.data.segment, sample.data.offset, bytes);
}

}  // namespace

void LoadSpritesAndSamples() {
  rtl::ByteFile sprites;
  sprites.assign("sprites.dat");
  sprites.reset();
  ReadSprite(sprites, ShipSprite);
  ReadSprite(sprites, ShotSprite);
  for (video::PlanarSprite& explosion : ExplosionSprites) ReadSprite(sprites, explosion);
  sprites.blockReadExact(ShooterPalette);
  sprites.close();
  for (int c = 0; c < 256; ++c) {
    const size_t at = static_cast<size_t>(c) * 3;
    video::WriteDacAtBlank(static_cast<uint8_t>(c), ShooterPalette[at], ShooterPalette[at + 1], ShooterPalette[at + 2]);
  }

  rtl::ByteFile samples;
  samples.assign("samples.dat");
  samples.reset();
  for (Sample& sample : Samples) ReadSample(samples, sample);
  samples.close();

  sound::SampleIdle = true;
  sound::InitBlaster();
}

void ReleaseSpritesAndSamples() {
  for (Sample& sample : Samples) {
    if (!sample.data.isNull()) rtl::freeMem(sample.data, sample.length);
    sample = Sample{};
  }
  for (video::PlanarSprite* sprite : {&ShipSprite, &ShotSprite}) *sprite = video::PlanarSprite{};
  ExplosionSprites.fill(video::PlanarSprite{});
  for (CreditLine& line : Lines) line.sprite = video::PlanarSprite{};
}

}  // namespace kv9::intro::scenes
