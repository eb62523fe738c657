#pragma once
// Pictures drawn into the reader's own graphics screen (the menu background,
// the picture entry, the imprint), hidden until they are complete; the DAC
// palette operations; the messages for picture files that cannot be read.

#include <cstdint>

#include "platform/rtl/short_string.h"

namespace kv9::reader::pcx_screen {

// Shows the picture and returns at once. A name without any "." gets ".PCX".
// Ends the program with a message when the file cannot be read.
void ShowPcxScreen(rtl::String name);

// One DAC register through the video BIOS (values 0-63).
void GetDacEntry(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
// One DAC register straight through the ports, at the start of a retrace.
void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace kv9::reader::pcx_screen
