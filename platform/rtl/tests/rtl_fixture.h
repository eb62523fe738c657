#pragma once
// A headless machine with DOS on a temporary folder and the run-time library
// started on it; console output is recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos/dos.h"
#include "platform/rtl/runtime.h"
#include "tests/support/temp_folder.h"

namespace kv9::rtl::testing {

class RtlTest : public ::testing::Test {
 protected:
  RtlTest();
  ~RtlTest() override;

  void writeHostFile(const std::string& name, const std::string& content);
  std::string readHostFile(const std::string& name);

  kv9::tests::TempFolder tempFolder{"rtl"};
  const std::filesystem::path& folder = tempFolder.path();
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::Machine machine{devices.block()};
  pc::MachineScope scope{machine};
  std::unique_ptr<dos::Dos> dos;
  std::unique_ptr<Runtime> runtime;
  std::string screen;
  std::string echoed;
};

}  // namespace kv9::rtl::testing
