/*
 * Starts DOS on the temporary folder and then the Runtime on that DOS, with screen and console
 * output collected in strings.
 */
#include "platform/rtl/tests/rtl_fixture.h"

#include "platform/dos/console_echo.h"
#include "tests/support/files.h"

namespace kv9::rtl::testing {

RtlTest::RtlTest() {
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
  // The Runtime's destructor calls into DOS, so it must go while dos still exists.
  runtime.reset();
  // The sink appends to this fixture's echoed and must not outlive it.
  dos::setConsoleEchoSink({});
}

void RtlTest::writeHostFile(const std::string& name, const std::string& content) {
  tests::writeFile(folder / name, content);
}

std::string RtlTest::readHostFile(const std::string& name) {
  return tests::readFile(folder / name);
}

}  // namespace kv9::rtl::testing
