#pragma once
// The reader's background music: MOD modules mixed at about 8 kHz from the
// timer interrupt and written byte by byte to the Sound Blaster's DSP.
//
//   InitMusic      once at start-up, before any other music operation
//   MusicChoice    the menu's music buttons: "Aus", "mod1", "mod2"
//   DetectBlaster  the DSP write port of the first card found, or 0
//   PlayModule     loads a module and starts it (0 playing, 1 file,
//                  2 memory, 3 no output device)
//   StopMusic      stops and releases the module; nothing when none plays

#include <cstdint>

#include "platform/rtl/short_string.h"

namespace kv9::reader::music {

// PlayModule's results.
inline constexpr uint8_t kModulePlaying = 0;
inline constexpr uint8_t kModuleFileError = 1;
inline constexpr uint8_t kModuleMemoryError = 2;
inline constexpr uint8_t kModuleNoDevice = 3;

void InitMusic();
uint8_t PlayModule(const rtl::String& fileName, uint16_t port, uint16_t rate);
void StopMusic();
void MusicChoice(const rtl::String& word);
uint16_t DetectBlaster();

// The INT 8 handler while a module plays; nothing calls it directly.
void ModuleTimerHandler();

}  // namespace kv9::reader::music
