#pragma once
// The intro's key handling over the keyboard layer: a key with an extended
// (two-byte) code reads as 0 and leaves its scan code pending, and a pending
// byte counts as a pressed key until it is read.

#include <cstdint>

namespace kv9::intro {

// True when a pending byte exists or the BIOS keyboard buffer holds a key.
bool KeyWaiting();
// The pending byte if there is one, else the next key (waiting for it).
uint8_t TakeKey();
// Reads one key if one is waiting; its value is never used.
void ConsumeWaitingKey();

}  // namespace kv9::intro
