#pragma once
// Runs pieces of the reader on a headless PC in the magazine folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/headless/headless_run.h"
#include "platform/machine/vga_state.h"

namespace kv9::reader::shell {

class MenuFixture : public testing::Test {
 protected:
  // Runs `program` as the reader's program with the script; the menu state
  // starts as the reader's does.
  std::optional<int> RunMenu(const std::string& script, const std::function<void()>& program,
                         const pc::MachineProfile& profile = {});
  // The output the program wrote to the console.
  const std::string& Output() const { return output_; }
  // Why the script failed, empty if it did not.
  const std::string& ScriptError() const { return scriptError_; }
  pc::VgaState& Vga() { return run_->devices().vga; }
  host::HeadlessRun& Headless() { return *run_; }

 private:
  std::unique_ptr<host::HeadlessRun> run_;
  std::string output_;
  std::string scriptError_;
};

// The colour index of a pixel of the 640×480 16-colour screen from the planes.
int ScreenColour(const pc::VgaState& vga, int x, int y);

}  // namespace kv9::reader::shell
