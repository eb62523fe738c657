#pragma once
// Texts built into the reader: the menu titles that belong to the issue's
// content, the title of the mailbox poster and the viewer's credit line.

#include <string_view>

namespace kv9::content {

// Code page 437 bytes.
std::string_view menuContentTitle(std::string_view articleKey);  // throws std::out_of_range for other keys
std::string_view kvwerb2Title();                                 // 32 characters
std::string_view viewerCreditText();                             // exactly 27 characters

}  // namespace kv9::content
