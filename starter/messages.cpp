/*
 * Callers rely on StopWith never returning, so they continue unguarded afterwards.
 */
#include "starter/messages.h"

#include "platform/crt/crt.h"
#include "platform/rtl/run_error.h"

namespace kv9::starter {

void StopWith(std::string_view message) {
  crt::writeLn(message);
  rtl::halt(1);
}

}  // namespace kv9::starter
