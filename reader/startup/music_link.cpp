/*
 * Hands the runtime a music stop to run when the program ends.
 */
#include "reader/startup/music_link.h"

#include "platform/rtl/runtime.h"
#include "reader/music/music.h"

namespace kv9::reader::startup {

void StopReaderMusic() { music::StopMusic(); }

void StopMusicOnEveryEnd() { rtl::addExitProc(StopReaderMusic); }

}  // namespace kv9::reader::startup
