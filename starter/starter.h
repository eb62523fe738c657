#pragma once
// The starter's main block: title screen, the choice, then the intro (on 1)
// and the reader, each through the command interpreter.

namespace kv9::starter {

void StarterMain();

}  // namespace kv9::starter
