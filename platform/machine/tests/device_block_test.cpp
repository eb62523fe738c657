#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/machine/device_block.h"

namespace kv9::pc {
namespace {

TEST(DeviceBlock, AChildProcessSharesTheBlockOfItsParent) {
  MachineProfile profile;
  profile.video = VideoAdapter::Ega;
  SharedDevices devices = SharedDevices::createShared(profile, HostKind::Headless);
  devices.block().clock.now = 1234;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child attaches through the inherited descriptor and moves the clock on.
    bool ok = false;
    {
      SharedDevices child = SharedDevices::attach(devices.fd());
      ok = child.block().profile.video == VideoAdapter::Ega && child.block().clock.now == 1234;
      child.block().clock.now = 5678;
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(devices.block().clock.now, 5678);
  EXPECT_EQ(devices.block().attached.load(), 1u);
}

TEST(DeviceBlock, AttachRefusesADescriptorWithoutABlock) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  EXPECT_THROW(SharedDevices::attach(pipeFds[0]), std::runtime_error);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

}  // namespace
}  // namespace kv9::pc
