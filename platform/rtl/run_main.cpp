#include "platform/rtl/run_main.h"

#include <optional>
#include <string>

#include "platform/dos/console_echo.h"
#include "platform/rtl/runtime.h"

namespace kv9::rtl {

int runMain(const std::function<void()>& program) {
  int code = 0;
  std::optional<RunError> error;
  auto ended = [&](auto&& body) {
    try {
      body();
    } catch (const ProgramEnd& end) {
      code = end.code;
    } catch (const RunError& e) {
      code = e.code;
      error = e;
    }
  };
  ended(program);
  // An exit procedure that ends the program itself changes the exit code;
  // the remaining ones still run.
  while (auto proc = Runtime::current().takeExitProc()) ended(*proc);
  if (error) {
    dos::endConsoleEchoLine();  // the report on its own line, not glued to the screen's last text
    const std::string line = "Runtime error " + std::to_string(error->code) + " at " + error->location + "\r\n";
    Runtime::current().dos().writeConsole(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
  }
  return code & 0xFF;
}

}  // namespace kv9::rtl
