// Started by the exec tests as a real child process: writes its arguments to
// ARGS.TXT in its working folder and, when it inherited a device block,
// attaches to it and moves its clock on. Exit code 40: attached, 41: no
// block named, 42: the named block could not be attached.

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/machine/device_block.h"

int main(int argc, char** argv) {
  {
    std::ofstream args("ARGS.TXT");
    for (int i = 1; i < argc; ++i) args << argv[i] << '\n';
  }
  const char* fd = std::getenv(kv9::pc::SharedDevices::kEnvironmentName);
  if (!fd) return 41;
  try {
    kv9::pc::SharedDevices devices = kv9::pc::SharedDevices::attach(std::stoi(fd));
    devices.block().clock.now += 1000;
  } catch (const std::exception&) {
    return 42;
  }
  return 40;
}
