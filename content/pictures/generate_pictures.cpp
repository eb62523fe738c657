// Writes the magazine's pictures as PCX files, and PNG previews of what the
// screen shows for each of them.
//
// usage: kv9_make_pictures <magazine folder> <preview folder>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "content/common/output.h"
#include "content/pictures/pcx.h"
#include "content/pictures/pictures.h"
#include "content/pictures/placement.h"
#include "content/pictures/preview.h"

namespace {

using namespace kv9::pictures;

// Previews beyond the plain screen picture.
enum class Extra { None, TitleList, OldCards };

struct Picture {
  const char* file;
  Canvas (*paint)();
  Placement placement;
  Extra extra = Extra::None;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <magazine folder> <preview folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path magazine = argv[1], previews = argv[2];
    std::filesystem::create_directories(previews);
    const std::vector<Picture> pictures = {
        {"KV9Menu.PCX", paintMenu, kMenuLoader16, Extra::TitleList},
        {"art.pcx", paintForeword, kMenuLoader256},
        {"kv9impr.pcx", paintImprint, kMenuLoader16},
        {"kvwerb2.pcx", paintMailboxAd, kStandaloneLoader16, Extra::OldCards},
        {"metall4.pcx", paintMetal, kStandaloneLoader256},
    };
    for (const Picture& p : pictures) {
      const Canvas screen = p.paint();
      const std::vector<uint8_t> bytes = encodePcx(toFileImage(screen, p.placement));
      kv9::content::writeFile(magazine / p.file, bytes);
      // The preview comes from the written bytes, so it shows what the loader shows.
      const PcxPicture decoded = decodePcx(bytes);
      const Canvas shown = toScreenImage(decoded.image, p.placement);
      const std::string stem = std::filesystem::path(p.file).stem().string();
      writePreview(previews / (stem + ".png"), shown, shown.width() < 640 ? 2 : 1);
      if (p.extra == Extra::TitleList) writePreview(previews / (stem + "-titles.png"), simulateMenu(shown));
      if (p.extra == Extra::OldCards) {
        writeEgaPreview(previews / (stem + "-ega.png"), decoded.image);
        writeMonochromePreview(previews / (stem + "-mono.png"), decoded.image);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
