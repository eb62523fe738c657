#pragma once
// What a headless run writes out, taken from the machine itself: the frame
// as video memory and registers make it (PNG, without the mouse pointer),
// the text screen as UTF-8, and the sound output as a WAV recording.

#include <optional>
#include <string>

#include "platform/host/audio/wav_recorder.h"
#include "platform/host/headless/headless_outputs.h"
#include "platform/machine/device_block.h"

namespace kv9::host {

class MachineCapture : public HeadlessOutputs {
 public:
  // A child program continues the recording its parent started.
  explicit MachineCapture(pc::DeviceBlock& devices);

  void shot(const std::string& path) override;
  void text(const std::string& path) override;
  void record(const std::string& path) override;
  void advance(int64_t now) override;
  void finish(int64_t now) override;

 private:
  pc::DeviceBlock& devices_;
  std::optional<WavRecorder> recorder_;
};

}  // namespace kv9::host
