#pragma once
// The stand-alone picture viewer: shows one PCX picture (256 colours in one
// plane, or 16 colours in four planes) on the whole screen of whatever
// adapter the machine has (VGA, EGA, or a Hercules card as a random dither),
// waits for one key and returns with the display left in the picture's mode.
// A file it cannot read, a layout it does not know, a 256-colour picture on
// an EGA and an adapter without graphics end the program with a message
// (exit code 1).

#include "platform/rtl/short_string.h"

namespace kv9::reader {

void ViewPcxPicture(const rtl::String& name);

}  // namespace kv9::reader
