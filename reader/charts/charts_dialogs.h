#pragma once
// The form's small windows: a typed line under a prompt, a message to
// confirm, and the keyboard's way out.

#include <optional>
#include <string_view>

#include "platform/rtl/short_string.h"

namespace kv9::reader::charts {

// The line the reader typed, at most as long as the field shows; none when
// the reader pressed Esc.
std::optional<rtl::String> InputDialog(std::string_view prompt);
// Up to three lines and an "OK" button; a click on it, Enter or Esc closes it.
void MessageDialog(std::string_view title, std::string_view line2, std::string_view line3);
// True when Esc was pressed; other waiting keys are dropped.
bool EscapePressed();

}  // namespace kv9::reader::charts
