/*
 * Has the music stopped at every program end by registering StopReaderMusic as an exit procedure.
 */
#include "reader/shell/music_link.h"

#include "platform/rtl/runtime.h"
#include "reader/music/music.h"

namespace kv9::reader::shell {

void StopReaderMusic() { music::StopMusic(); }

void StopMusicOnEveryEnd() { rtl::addExitProc(StopReaderMusic); }

}  // namespace kv9::reader::shell
