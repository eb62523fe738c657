#pragma once
// Runs pieces of the intro as the intro's program on a headless PC: DOS on a
// folder of the test's own (data files written into it) or on the magazine
// folder, the run-time library and the text-screen library started, the
// console output caught.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/host/headless/headless_run.h"
#include "platform/machine/vga_state.h"
#include "tests/support/temp_folder.h"

namespace kv9::intro::testing {

class IntroFixture : public ::testing::Test {
 protected:
  IntroFixture();
  ~IntroFixture() override;

  // Runs `program` with the script (machine time passes as the program
  // waits; without keys the script only keeps the machine on). The exit
  // code, none when the machine was switched off first.
  std::optional<int> RunIntroPiece(const std::function<void()>& program, const std::string& script = "wait 3600\n");
  // Data files for the program, in its folder.
  void WriteFile(const std::string& name, std::span<const uint8_t> bytes);
  void RemoveFile(const std::string& name);
  // The program's folder becomes the built magazine folder.
  void UseMagazineFolder() { folder_ = magazine_; }

  const std::string& Output() const { return output_; }
  const std::string& ScriptError() const { return scriptError_; }
  pc::VgaState& Vga() { return run_->devices().vga; }
  pc::Machine& Machine() { return run_->machine(); }

  // The mode-13h pixel (x, y) as the planes hold it (chained layout).
  uint8_t Pixel13(int x, int y) { return Vga().planes[static_cast<size_t>(x & 3)][static_cast<size_t>((y * 320 + x) & ~3)]; }
  // Vertical retraces begun since the last mode set.
  int64_t RetracesSinceModeSet();
  // The unchained pixel (x, y) of page p.
  uint8_t PixelX(int page, int x, int y) {
    return Vga().planes[static_cast<size_t>(x & 3)][static_cast<size_t>(page * 16000 + y * 80 + x / 4)];
  }

 private:
  kv9::tests::TempFolder own_{"intro"};
  std::filesystem::path magazine_;
  std::filesystem::path folder_;
  std::unique_ptr<host::HeadlessRun> run_;
  std::string output_;
  std::string scriptError_;
};

}  // namespace kv9::intro::testing
