// kv9_make_intro MAGAZINE_DIR PREVIEW_DIR SOURCE_DIR
// Writes the intro's data files into the magazine folder and PNG previews of
// each of them; SOURCE_DIR is content/intro (the glyph sheets and texts).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "content/common/output.h"
#include "content/intro/bitmap_font.h"
#include "content/intro/font_preview.h"
#include "content/intro/font_sheets.h"
#include "content/intro/cockpit_layout.h"
#include "content/intro/data_files.h"
#include "content/builtin/credit_lines.h"
#include "content/builtin/font8x8.h"
#include "content/intro/gif.h"
#include "content/intro/shooter_preview.h"
#include "content/intro/sound_effects.h"
#include "platform/host/audio/wav_header.h"
#include "content/intro/ilbm.h"
#include "content/intro/intro_pictures.h"
#include "content/intro/intro_texts.h"
#include "content/pictures/placement.h"
#include "content/pictures/preview.h"

namespace {

namespace intro = kv9::content::intro;
using Path = std::filesystem::path;

// lastColumn and lastRow count from zero and are inclusive: 4 and 5 describe a glyph of 5 by 6
// pixels.
struct FontFile {
  const char* file;
  const char* sheets;
  int lastColumn, lastRow;
};

// Builds each font from its glyph sheet and previews it with sample lines. It needs parsed texts:
// the samples cut 48 characters out of the first two greetings, which the parser has already held
// to 96 each.
void writeFonts(const Path& magazine, const Path& previews, const Path& source, const intro::IntroTexts& texts) {
  constexpr FontFile kFonts[] = {{"5x6.fon", "5x6", 4, 5}, {"8x10.fon", "8x10", 7, 9}};
  for (const FontFile& f : kFonts) {
    // The sheet reader is given a number of rows, not the last index, hence the + 1: 6 for the 5x6
    // font.
    const auto sheet = intro::readSheet(source / "fonts" / f.sheets / "ascii.txt", f.lastRow + 1);
    const std::vector<uint8_t> bytes = intro::encodeFon(intro::buildBitmapFont({sheet}, f.lastColumn, f.lastRow));
    kv9::content::writeFile(magazine / f.file, bytes);
    // The preview comes from the written bytes, as the intro reads them.
    const std::vector<std::string> sample = {"Was, keine Vektore?", "Aaah, scho bessr!", texts.greetings[0].substr(0, 48),
                                             texts.greetings[1].substr(3, 48)};
    kv9::pictures::writePreview(previews / (std::string(f.sheets) + "_fon.png"), intro::fontPreview(intro::decodeFon(bytes), sample), 3);
  }
}

// Writes the picture as the intro's ILBM and previews what the loader shows.
void writeIlbm(const Path& magazine, const Path& previews, const char* file, const kv9::pictures::Canvas& screen) {
  // The canvas holds the picture as it appears on screen, so it is first converted to the layout
  // this loader expects in the file.
  const std::vector<uint8_t> bytes = intro::encodeIlbm(kv9::pictures::toFileImage(screen, intro::kIntroIlbmLoader));
  kv9::content::writeFile(magazine / file, bytes);
  // Runs the way back from the encoded bytes, so whatever the format or the loader changes shows
  // up in the preview.
  const auto shown = kv9::pictures::toScreenImage(intro::decodeIlbm(bytes), intro::kIntroIlbmLoader);
  // The extension without its dot names the preview: kv9demo.rvx gives rvx_picture.png.
  kv9::pictures::writePreview(previews / (Path(file).extension().string().substr(1) + "_picture.png"), shown, 2);
}

// Writes the block file and previews it on the monitor of the picture it is shown in.
void writeBlock(const Path& magazine, const Path& previews, const char* file, const kv9::pictures::Canvas& screen,
                const kv9::pictures::Canvas& block) {
  // The block must be painted in the palette of the screen picture, because the combined preview
  // shows both with that one palette. The block is drawn into a copy, which leaves the caller's
  // picture as it was.
  kv9::content::writeFile(magazine / file, intro::encodeBlockFile(block));
  kv9::pictures::Canvas shown = screen;
  shown.blit(block, intro::cockpit::kMonitorX1, intro::cockpit::kMonitorY1);
  kv9::pictures::writePreview(previews / "bra_on_001.png", shown, 2);
  kv9::pictures::writePreview(previews / "bra_block.png", block, 4);
}

// The file and both previews come from the same painted set. The scene preview adds the built-in
// font and credit lines, so the sprites can be judged next to the text they share a palette with.
void writeSprites(const Path& magazine, const Path& previews) {
  const intro::SpriteSet sprites = intro::paintSprites();
  kv9::content::writeFile(magazine / "sprites.dat", intro::encodeSpritesFile(sprites));
  kv9::pictures::writePreview(previews / "sprites_sheet.png", intro::spriteSheet(sprites), 4);
  kv9::pictures::writePreview(previews / "sprites_scene.png",
                              intro::shooterStill(sprites, kv9::content::Font8x8, kv9::content::CreditLines), 2);
}

// The sounds, and a WAV of each at its playing rate (the explosion as far as the scene plays it).
void writeSamples(const Path& magazine, const Path& previews) {
  // This order is also the order in samples.dat, and the table below must follow it, since sounds
  // and WAV entries are paired by index.
  const std::vector<std::vector<int8_t>> sounds = {intro::synthShot(), intro::synthExplosion(), intro::synthClosing()};
  kv9::content::writeFile(magazine / "samples.dat", intro::encodeSamplesFile(sounds));
  // The file gets the whole explosion, while its WAV leaves out the last kExplosionUnplayed
  // samples. The sound must be at least that long, or the unsigned subtraction wraps round.
  const struct {
    const char* name;
    int rate;
    size_t played;
  } wavs[] = {{"shot.wav", intro::kShotRate, sounds[0].size()},
              {"explosion.wav", intro::kExplosionRate, sounds[1].size() - intro::kExplosionUnplayed},
              {"closing.wav", intro::kClosingRate, sounds[2].size()}};
  for (size_t i = 0; i < sounds.size(); ++i) {
    // Two bytes per sample, as the 8-bit sounds are written out as 16-bit ones.
    const auto header = kv9::host::wavHeader(static_cast<uint32_t>(wavs[i].rate), 2 * wavs[i].played);
    std::vector<uint8_t> wav(header.begin(), header.end());
    // Low byte first: zero, then the signed sample as the high byte, which multiplies it by 256. A
    // sample of -128 becomes 00 80, that is -32768.
    for (size_t k = 0; k < wavs[i].played; ++k) wav.insert(wav.end(), {0, static_cast<uint8_t>(sounds[i][k])});
    kv9::content::writeFile(previews / wavs[i].name, wav);
  }
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 after an error and 0 on success. An error ends the
// run at once, and files written before it stay in place.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kv9_make_intro MAGAZINE_DIR PREVIEW_DIR SOURCE_DIR\n");
    return 2;
  }
  try {
    const Path magazine = argv[1], previews = argv[2], source = argv[3];
    std::filesystem::create_directories(previews);
    // The texts are parsed before any data file is written, so a mistake in them leaves the
    // magazine folder untouched.
    const kv9::content::Bytes textSource = kv9::content::readFile(source / "texte.txt");
    const intro::IntroTexts texts =
        intro::parseIntroTexts("texte.txt", std::string(textSource.begin(), textSource.end()));
    writeFonts(magazine, previews, source, texts);
    writeIlbm(magazine, previews, "kv9demo.000", intro::paintStarLayerPicture());
    // Kept because it is needed three times: for its own file, for the palette of the monitor
    // block and as the background of the block's preview.
    const kv9::pictures::Canvas cockpit = intro::paintCockpitPicture();
    writeIlbm(magazine, previews, "kv9demo.001", cockpit);
    writeBlock(magazine, previews, "kv9demo.bra", cockpit, intro::paintMonitorBlock(cockpit.palette()));
    writeIlbm(magazine, previews, "kv9demo.rvx", intro::paintGreetingsPicture());
    // This picture is stored as a GIF, not an ILBM, so it skips the loader conversion and is
    // previewed straight from the canvas.
    const kv9::pictures::Canvas closing = intro::paintClosingPicture();
    kv9::content::writeFile(magazine / "kv9demo.end", intro::encodeGif(closing));
    kv9::pictures::writePreview(previews / "end_picture.png", closing, 2);
    writeSprites(magazine, previews);
    writeSamples(magazine, previews);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_intro: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
