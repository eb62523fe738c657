#pragma once
// A headless machine with DOS on a temporary folder, a fake video BIOS that
// records teletype output, and a launcher that records what exec starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "tests/support/temp_folder.h"

namespace kv9::dos::testing {

class RecordingLauncher : public ProcessLauncher {
 public:
  LaunchResult run(const LaunchRequest& request) override {
    requests.push_back(request);
    return result;
  }
  std::vector<LaunchRequest> requests;
  LaunchResult result{true, 0, false};
};

class DosTest : public ::testing::Test {
 protected:
  DosTest();
  ~DosTest() override;

  // Starts DOS (tests may change `settings` first).
  void boot();
  pc::Registers call(pc::Registers regs);
  // Puts an ASCIIZ string into scratch memory and returns its address.
  pc::FarPtr text(const std::string& s, uint16_t slot = 0);
  uint16_t open(const std::string& name, uint8_t mode, uint16_t* error = nullptr);
  uint16_t create(const std::string& name, uint16_t* error = nullptr);
  void writeHostFile(const std::string& name, const std::string& content);
  std::string readHostFile(const std::string& name);

  kv9::tests::TempFolder tempFolder{"dos"};
  const std::filesystem::path& folder = tempFolder.path();
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::Machine machine{devices.block()};
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
  DosSettings settings;
  std::unique_ptr<Dos> dos;
  std::string screen;  // characters written through INT 10h 0Eh
  std::string echoed;  // text echoed to the host
};

}  // namespace kv9::dos::testing
