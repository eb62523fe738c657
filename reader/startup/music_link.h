#pragma once
// Where the reader's shell meets the music: stopping it on every way the
// reader ends.

namespace kv9::reader::startup {

// Stops the background music (nothing when none plays).
void StopReaderMusic();

// Makes StopReaderMusic an exit procedure, so that run-time error stops
// and every halt stop the music too.
void StopMusicOnEveryEnd();

}  // namespace kv9::reader::startup
