// Writes small seed files for the fuzz targets, cut from the magazine's own
// data files: corners of its pictures (the menu's own too), its modules
// shortened to one pattern and short samples, its shortest articles, its
// chart data and title
// screen, and the first lines of its text files.
//
//   kv9_fuzz_seeds MAGAZINE_DIR CORPUS_DIR

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/common/output.h"
#include "content/music/module.h"
#include "platform/formats/module_format.h"
#include "content/pictures/pcx.h"

namespace kv9::fuzz {
namespace {

namespace fs = std::filesystem;
using content::Bytes;

// The top-left width × height corner of a magazine picture as a PCX file.
Bytes PictureCorner(const fs::path& file, int width, int height) {
  const Bytes bytes = content::readFile(file);
  const pictures::PcxPicture picture = pictures::decodePcx(bytes, height);
  const pictures::Canvas& full = picture.image;
  pictures::Canvas corner(width, height, full.colours());
  for (int i = 0; i < full.colours(); ++i) corner.palette().setExact(i, full.palette()[i]);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) corner.set(x, y, full.at(x, y));
  return pictures::encodePcx(corner);
}

// The viewer's inputs: one byte choosing the adapter, then the picture.
void WritePictureSeeds(const fs::path& magazine, const fs::path& out) {
  struct Cut {
    const char* file;
    int width, height;
  };
  const Cut cuts[] = {{"KV9Menu.PCX", 24, 6}, {"metall4.pcx", 16, 4}, {"kv9impr.pcx", 40, 3}, {"art.pcx", 8, 8}};
  for (const Cut& cut : cuts) {
    const Bytes picture = PictureCorner(magazine / cut.file, cut.width, cut.height);
    for (uint8_t adapter = 0; adapter < 3; ++adapter) {
      Bytes seed{adapter};
      seed.insert(seed.end(), picture.begin(), picture.end());
      content::writeFile(out / (fs::path(cut.file).stem().string() + "-" + std::to_string(adapter)), seed);
    }
  }
}

// The menu loader's inputs: full-width top lines and small corners.
void WriteScreenSeeds(const fs::path& magazine, const fs::path& out) {
  content::writeFile(out / "KV9Menu-top", PictureCorner(magazine / "KV9Menu.PCX", 640, 3));
  content::writeFile(out / "kv9impr-top", PictureCorner(magazine / "kv9impr.pcx", 640, 2));
  content::writeFile(out / "kvwerb2-corner", PictureCorner(magazine / "kvwerb2.pcx", 32, 8));
  content::writeFile(out / "metall4-corner", PictureCorner(magazine / "metall4.pcx", 16, 4));
}

// The menu's pictures: a first byte choosing background (0) or imprint (1),
// then top lines of the picture.
void WriteMenuPictureSeeds(const fs::path& magazine, const fs::path& out) {
  struct Entry {
    const char* file;
    uint8_t choice;
  };
  for (const Entry& entry : {Entry{"KV9Menu.PCX", 0}, Entry{"kv9impr.pcx", 1}}) {
    Bytes seed{entry.choice};
    const Bytes picture = PictureCorner(magazine / entry.file, 640, 2);
    seed.insert(seed.end(), picture.begin(), picture.end());
    content::writeFile(out / (fs::path(entry.file).stem().string() + "-top"), seed);
  }
}

// The module with its first pattern only and each sample cut to `bytes`.
music::Module Shortened(const music::Module& full, size_t bytes) {
  music::Module module = full;
  module.order = {0};
  module.patterns.resize(1);
  for (music::Sample& sample : module.samples) {
    if (sample.data.size() > bytes) sample.data.resize(bytes);
    const auto words = static_cast<uint16_t>(sample.data.size() / 2);
    if (sample.repeatStart >= words) {
      sample.repeatStart = 0;
      sample.repeatLength = 1;
    } else {
      sample.repeatLength = std::min<uint16_t>(sample.repeatLength, static_cast<uint16_t>(words - sample.repeatStart));
    }
  }
  return module;
}

// The same module in the older 15-sample layout: no signature, samples 1-15.
Bytes FifteenSampleLayout(const Bytes& long_layout) {
  using formats::kLayout15;
  using formats::kLayout31;
  // The song name and the first 15 sample headers, then song length, restart byte and orders.
  Bytes out(long_layout.begin(), long_layout.begin() + kLayout15.songLength);
  const auto tables = long_layout.begin() + kLayout31.songLength;
  out.insert(out.end(), tables, tables + (kLayout31.orderList - kLayout31.songLength) + formats::kOrderEntries);
  // The pattern, then the data of samples 1-15 only.
  const music::Module module = music::decodeModule(long_layout);
  const auto pattern = long_layout.begin() + static_cast<std::ptrdiff_t>(music::kHeaderSize);
  out.insert(out.end(), pattern, pattern + static_cast<std::ptrdiff_t>(music::kPatternSize));
  for (int i = 0; i < kLayout15.samples; ++i) {
    for (const int8_t b : module.samples[static_cast<size_t>(i)].data) out.push_back(static_cast<uint8_t>(b));
  }
  return out;
}

void WriteModuleSeeds(const fs::path& magazine, const fs::path& out) {
  for (const char* name : {"mod1", "mod2"}) {
    const music::Module full = music::decodeModule(content::readFile(magazine / (std::string(name) + ".mod")));
    const Bytes shortened = music::encodeModule(Shortened(full, 256));
    content::writeFile(out / (std::string(name) + "-short"), shortened);
    content::writeFile(out / (std::string(name) + "-15"), FifteenSampleLayout(shortened));
  }
}

// The viewer's inputs: a key line, then an artikel.dat with the shortest
// articles of the magazine's own (the key's article last, so that the
// search reads past the others).
void WriteArticleSeeds(const fs::path& magazine, const fs::path& out) {
  const Bytes file = content::readFile(magazine / "artikel.dat");
  const std::string text(file.begin(), file.end());
  std::vector<std::string> articles;  // each from its key line through its end line
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("*Ende*\r\n", at);
    if (end == std::string::npos) break;
    articles.push_back(text.substr(at, end + 8 - at));
    at = end + 8;
  }
  std::sort(articles.begin(), articles.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  if (articles.size() < 3) throw std::runtime_error("artikel.dat holds fewer than 3 articles");
  const auto keyOf = [](const std::string& article) { return article.substr(0, article.find('\r')); };
  content::writeFile(out / "one-article", keyOf(articles[0]) + "\n" + articles[0]);
  content::writeFile(out / "third-article", keyOf(articles[2]) + "\n" + articles[1] + articles[0] + articles[2]);
  content::writeFile(out / "missing-key", "@Fehlt>\n" + articles[1] + articles[0]);
}

// The first `bytes` bytes of a magazine file (all of it when it is shorter).
void WriteHead(const fs::path& file, size_t bytes, const fs::path& out) {
  Bytes head = content::readFile(file);
  head.resize(std::min(head.size(), bytes));
  content::writeFile(out / (file.filename().string() + "-" + std::to_string(head.size())), head);
}

}  // namespace
}  // namespace kv9::fuzz

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: kv9_fuzz_seeds MAGAZINE_DIR CORPUS_DIR\n";
    return 2;
  }
  const fs::path magazine = argv[1], corpus = argv[2];
  try {
    for (const char* target : {"pcx_viewer", "pcx_screen", "menu_pictures", "module", "text_file", "article", "charts",
                               "charts_form", "title"})
      fs::create_directories(corpus / target);
    kv9::fuzz::WritePictureSeeds(magazine, corpus / "pcx_viewer");
    kv9::fuzz::WriteScreenSeeds(magazine, corpus / "pcx_screen");
    kv9::fuzz::WriteMenuPictureSeeds(magazine, corpus / "menu_pictures");
    kv9::fuzz::WriteArticleSeeds(magazine, corpus / "article");
    kv9::fuzz::WriteModuleSeeds(magazine, corpus / "module");
    kv9::fuzz::WriteHead(magazine / "chdta.dat", 600, corpus / "text_file");
    kv9::fuzz::WriteHead(magazine / "artikel.dat", 2000, corpus / "text_file");
    kv9::fuzz::WriteHead(magazine / "chdta.dat", 20000, corpus / "charts");
    kv9::fuzz::WriteHead(magazine / "chdta.dat", 300, corpus / "charts");
    kv9::fuzz::WriteHead(magazine / "chdta.dat", 3000, corpus / "charts_form");
    kv9::fuzz::WriteHead(magazine / "kv9start.scr", 20000, corpus / "title");
  } catch (const std::exception& e) {
    std::cerr << "kv9_fuzz_seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
