#pragma once
// Which effects a module uses, and which of them the reader's player leaves
// out: it plays slides (1, 2), the volume slide (A), jumps (B), volume (C),
// pattern break (D) and speed (F); every other effect, and F00, has no effect.

#include <map>
#include <string>

#include "content/music/module.h"

namespace kv9::tool {

struct EffectUse {
  long notes = 0;     // notes carrying it
  bool played = false;
};

// Keyed by the effect's hex digit ("F00" stands apart as the speed the player ignores).
std::map<std::string, EffectUse> effectsUsed(const music::Module& module);
// "4 (12 notes), E (3 notes)": the ignored ones, empty when none.
std::string ignoredEffects(const std::map<std::string, EffectUse>& used);

}  // namespace kv9::tool
