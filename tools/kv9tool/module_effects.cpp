/*
 * Tallies the effects in the patterns that a module's order list names, then puts the ones the
 * player leaves out into one line of text. effectsUsed asks playedByReader about each cell it
 * counts and stores the answer in the map. ignoredEffects works from that map alone, so it needs
 * no module.
 */
#include "tools/kv9tool/module_effects.h"

#include <cstdio>

namespace kv9::tool {

namespace {

bool playedByReader(uint8_t effect, uint8_t parameter) {
  switch (static_cast<music::Effect>(effect)) {
    case music::Effect::SlideUp:
    case music::Effect::SlideDown:
    case music::Effect::VolumeSlide:
    case music::Effect::Jump:
    case music::Effect::SetVolume:
    case music::Effect::Break:
      return true;
    // The parameter decides only here: F03 is played, F00 is not.
    case music::Effect::Speed:
      return parameter != 0;
    default:
      return false;
  }
}

}  // namespace

std::map<std::string, EffectUse> effectsUsed(const music::Module& module) {
  std::map<std::string, EffectUse> used;
  // A pattern listed twice in the order still counts once: the tally is of stored cells, not of
  // cells played.
  std::vector<bool> inSong(module.patterns.size(), false);
  for (const uint8_t p : module.order)
    if (p < inSong.size()) inSong[p] = true;
  for (size_t p = 0; p < module.patterns.size(); ++p) {
    if (!inSong[p]) continue;
    for (const music::Cell& cell : module.patterns[p].cells) {
      // Effect 0 without a parameter is no effect at all.
      if (cell.effect == 0 && cell.parameter == 0) continue;
      char key[4];
      if (cell.effect == 0xF && cell.parameter == 0)
        std::snprintf(key, sizeof key, "F00");
      else
        std::snprintf(key, sizeof key, "%X", cell.effect);
      EffectUse& use = used[key];
      ++use.notes;
      // Cells under one key share one answer, so overwriting it changes nothing.
      use.played = playedByReader(cell.effect, cell.parameter);
    }
  }
  return used;
}

std::string ignoredEffects(const std::map<std::string, EffectUse>& used) {
  std::string list;
  for (const auto& [effect, use] : used) {
    if (use.played) continue;
    if (!list.empty()) list += ", ";
    list += effect + " (" + std::to_string(use.notes) + (use.notes == 1 ? " note)" : " notes)");
  }
  return list;
}

}  // namespace kv9::tool
