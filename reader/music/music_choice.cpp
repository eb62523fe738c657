#include "reader/music/music.h"

namespace kv9::reader::music {

void MusicChoice(const rtl::String& word) {
  if (word == "Aus") {
    StopMusic();
    return;
  }
  const char* file = word == "mod1" ? "mod1.mod" : word == "mod2" ? "mod2.mod" : nullptr;
  if (file == nullptr) return;
  // Detection resets the DSP that the handler writes to: stop first.
  StopMusic();
  const uint16_t port = DetectBlaster();
  if (port != 0) PlayModule(file, port, 8000);
}

}  // namespace kv9::reader::music
