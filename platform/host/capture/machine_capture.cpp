/*
 * Turns the state of one device block into files on request. Pictures and text are read at the
 * moment of the call, while a recording lives across calls in recorder_: record() fills it,
 * advance() feeds it and finish() closes it.
 */
#include "platform/host/capture/machine_capture.h"

#include <fstream>
#include <stdexcept>

#include "platform/host/render.h"
#include "platform/image/png.h"

namespace kv9::host {

MachineCapture::MachineCapture(pc::DeviceBlock& devices) : devices_(devices) {
  if (auto running = WavRecorder::resume(devices_.sound)) recorder_.emplace(std::move(*running));
}

void MachineCapture::shot(const std::string& path) {
  const Frame frame = render(devices_.vga, devices_.hercules, devices_.profile.video, devices_.clock.now);
  image::writePng(path, frame.width, frame.height, frame.rgb);
}

void MachineCapture::text(const std::string& path) {
  const auto rows = textRows(devices_.vga, devices_.hercules, devices_.profile.video);
  // Checked before the file is opened, so a refused call does not truncate an existing file.
  if (rows.empty()) throw std::runtime_error("the screen is not in a text mode");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  for (const std::string& row : rows) out << row << '\n';
  if (!out) throw std::runtime_error("error while writing " + path);
}

void MachineCapture::record(const std::string& path) {
  // A recording still running is closed at the present machine time before the next one starts.
  if (recorder_) recorder_->finish(devices_.clock.now);
  recorder_.reset();
  recorder_.emplace(WavRecorder::start(devices_.sound, path, devices_.clock.now));
}

void MachineCapture::advance(int64_t now) {
  if (recorder_) recorder_->pump(now);
}

void MachineCapture::finish(int64_t now) {
  if (recorder_) recorder_->finish(now);
  recorder_.reset();
}

}  // namespace kv9::host
