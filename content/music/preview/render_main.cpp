// kv9_modrender MODULE WAV [SECONDS]: plays a module as the reader does and
// writes what it hears as a WAV file, up to the song's loop point and then
// SECONDS more (default 4) to hear the seam.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "content/common/output.h"
#include "content/music/module.h"
#include "content/music/preview/player.h"
#include "content/music/preview/wav.h"

int main(int argc, char** argv) {
  using namespace kv9::music;
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: kv9_modrender MODULE WAV [SECONDS]\n");
    return 2;
  }
  try {
    const Module module = decodeModule(kv9::content::readFile(argv[1]));
    const double extra = argc == 4 ? std::stod(argv[3]) : 4.0;
    const PlayingTime time = playingTime(module);
    const auto pcm = render(module, static_cast<long>(extra * kTicksPerSecond));
    kv9::content::writeFile(argv[2], wavFile(pcm, kOutputRate));
    const char* how = time.end == SongEnd::Jump ? "jumps back" : time.end == SongEnd::EndOfOrder ? "runs off its end" : "does not loop";
    std::printf("%s: \"%s\", %.1f s until it %s\n", argv[1], module.title.c_str(), time.seconds(), how);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_modrender: %s\n", e.what());
    return 1;
  }
  return 0;
}
