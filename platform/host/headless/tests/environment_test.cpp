/*
 * Checks that a script file comes back byte for byte, and that a missing or oversized one raises
 * ScriptError, both when loaded and when stored in the shared block.
 */
#include "platform/host/headless/environment.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/host/headless/headless_host.h"
#include "platform/machine/device_block.h"
#include "tests/support/temp_folder.h"

namespace kv9::host {
namespace {

TEST(ScriptFile, IsReadWholeAndRefusedWhenMissingOrTooLong) {
  const tests::TempFolder dir("script");
  const auto good = dir / "good.txt";
  std::ofstream(good) << "wait 1\nkey Enter\n";
  EXPECT_EQ(loadScriptFile(good), "wait 1\nkey Enter\n");
  EXPECT_THROW(loadScriptFile(dir / "missing.txt"), ScriptError);

  const auto big = dir / "big.txt";
  {
    // The inner scope closes the stream, so the whole file is on disk before it is loaded.
    std::ofstream out(big);
    // Eight characters a turn, and the turn at i * 8 == capacity still runs, so the total ends
    // above the limit.
    for (size_t i = 0; i * 8 <= pc::HostState::kScriptCapacity; ++i) out << "wait 1\n#";
  }
  try {
    loadScriptFile(big);
    ADD_FAILURE() << "a script over 64 KiB was accepted";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("longer than 64 KiB"), std::string::npos);
  }
  // Stored in the block, the same limit holds.
  auto devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  EXPECT_THROW(HeadlessHost::storeScript(devices.block().hostState, std::string(70'000, '#'), 0), ScriptError);
}

}  // namespace
}  // namespace kv9::host
