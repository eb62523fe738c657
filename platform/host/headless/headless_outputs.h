#pragma once
// What a headless script writes out: screenshots, text screens and the sound.
// The renderer and the WAV capture implement it; tests use a fake.

#include <cstdint>
#include <string>

namespace kv9::host {

class HeadlessOutputs {
 public:
  virtual ~HeadlessOutputs() = default;
  // The current frame at the mode's own resolution, without the mouse pointer, as PNG.
  virtual void shot(const std::string& path) = 0;
  // In a text mode: the 25 rows as UTF-8, one line per row, trailing blanks kept.
  virtual void text(const std::string& path) = 0;
  // From now on the sound output goes into this WAV file.
  virtual void record(const std::string& path) = 0;
  // Called at every platform call with the machine time, so that a running
  // recording takes the sound as it comes.
  virtual void advance(int64_t now) { (void)now; }
  // The run ends: whatever is buffered is written out.
  virtual void finish(int64_t now) { (void)now; }
};

}  // namespace kv9::host
