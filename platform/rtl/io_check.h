#pragma once
// What a failed file operation does: stop the program with the input/output
// error (the default), or report the DOS error code to the caller, who
// checks it (ioResult() of the file).

#include <cstdint>

namespace kv9::rtl {

enum class IoCheck : uint8_t { Stop, Report };

}  // namespace kv9::rtl
