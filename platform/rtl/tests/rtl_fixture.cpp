#include "platform/rtl/tests/rtl_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/dos/console_echo.h"

namespace kv9::rtl::testing {

RtlTest::RtlTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = std::filesystem::temp_directory_path() / ("kv9-rtl-" + std::to_string(getpid()) + "-" +
                                                     info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  machine.installService(0x10, [this](pc::Registers& r) {
    if (r.ah() == 0x0E) screen += static_cast<char>(r.al());
  });
  dos::setConsoleEchoSink([this](std::string_view utf8) { echoed += utf8; });
  dos::DosSettings settings;
  settings.rootFolder = folder.string();
  dos = dos::installDos(machine, settings);
  runtime = std::make_unique<Runtime>(machine, *dos);
}

RtlTest::~RtlTest() {
  runtime.reset();
  dos::setConsoleEchoSink({});
  std::filesystem::remove_all(folder);
}

void RtlTest::writeHostFile(const std::string& name, const std::string& content) {
  std::ofstream(folder / name, std::ios::binary) << content;
}

std::string RtlTest::readHostFile(const std::string& name) {
  std::ifstream in(folder / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kv9::rtl::testing
