/*
 * Replays scripted keyboard events into TypedKeys and checks which presses, releases and
 * characters reach the PC's event queue. A key and the text it types arrive as separate events,
 * and the cases pin down how the two are joined, for one batch or across several. Small helpers
 * build the Steps, WhatThePcGets runs them on a fresh state, and the queue is then turned into
 * readable lines to compare.
 */
#include "platform/host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/input_state.h"

namespace kv9::host {
namespace {

// One window event: a key down (mods, repeat), up, text, or the end of a batch.
struct Step {
  // Keep stands for a key the window takes for itself, passed on through keepFromPc instead of
  // keyDown.
  enum Kind { Down, Up, Text, End, Keep } kind;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  // Points at the caller's characters without owning them; the cases pass string literals, which
  // live long enough.
  const char* text = "";
  Uint16 mods = 0;
  bool repeat = false;
};
Step down(SDL_Scancode s, Uint16 mods = 0) { return {Step::Down, s, "", mods, false}; }
Step repeat(SDL_Scancode s) { return {Step::Down, s, "", 0, true}; }
Step up(SDL_Scancode s) { return {Step::Up, s}; }
Step text(const char* t) { return {Step::Text, SDL_SCANCODE_UNKNOWN, t}; }
Step end() { return {Step::End}; }
Step keep(SDL_Scancode s) { return {Step::Keep, s}; }

// What reached the PC, one line per event: "press SS CC", "release SS", "text CC".
std::vector<std::string> WhatThePcGets(const std::vector<Step>& steps) {
  // The three objects build on one another, so their order matters: input works on state and keys
  // sends through input, and they are destroyed in reverse.
  pc::InputState state;
  pc::HostInput input(state);
  TypedKeys keys(input);
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Down: keys.keyDown(s.scancode, s.mods, s.repeat); break;
      case Step::Up: keys.keyUp(s.scancode); break;
      case Step::Text: keys.text(s.text); break;
      case Step::End: keys.endOfEvents(); break;
      case Step::Keep: keys.keepFromPc(s.scancode); break;
    }
  }
  std::vector<std::string> got;
  // The queue is emptied after the last step, so the tests see the order of the events but not the
  // step that caused them.
  while (const auto e = state.events.pop()) {
    char line[24];
    if (e->kind == pc::HostEventKind::KeyPress) std::snprintf(line, sizeof line, "press %04X %02X", e->key, e->character);
    if (e->kind == pc::HostEventKind::KeyRelease) std::snprintf(line, sizeof line, "release %04X", e->key);
    if (e->kind == pc::HostEventKind::Text) std::snprintf(line, sizeof line, "text %02X", e->character);
    got.emplace_back(line);
  }
  return got;
}

TEST(TypedKeys, KeysGetTheirTextAndKeysWithoutTextTypeNothing) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // Expected lines give the key as a PC scancode, with E0 in the high byte for extended keys, and
  // the character in code page 437: é is 82h, ö 94h, ü 81h and ß E1h. A character of 00 means that
  // the key typed nothing.
  const Case cases[] = {
      {"a key and its text", {down(SDL_SCANCODE_E), text("e"), up(SDL_SCANCODE_E), end()},
       {"press 0012 65", "release 0012"}},
      {"a dead key, then the key it composes with",
       {down(SDL_SCANCODE_EQUALS), up(SDL_SCANCODE_EQUALS), end(), down(SDL_SCANCODE_E), text("\xC3\xA9"),
        up(SDL_SCANCODE_E), end()},
       {"press 0012 82", "release 0012"}},
      {"a dead key released in a later batch", {down(SDL_SCANCODE_GRAVE), end(), up(SDL_SCANCODE_GRAVE), end()}, {}},
      {"compose: Multi_key on no PC key, o, then \" with Shift",
       {down(SDL_SCANCODE_APPLICATION), up(SDL_SCANCODE_APPLICATION), down(SDL_SCANCODE_O), up(SDL_SCANCODE_O),
        down(SDL_SCANCODE_LSHIFT), down(SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT), text("\xC3\xB6"),
        up(SDL_SCANCODE_APOSTROPHE), up(SDL_SCANCODE_LSHIFT), end()},
       {"press 002A 00", "press 0028 94", "release 0028", "release 002A"}},
      {"text on a spare keycode", {down(SDL_SCANCODE_F13), text("\xC3\xB6"), up(SDL_SCANCODE_F13), end()},
       {"text 94"}},
      {"an input method's text", {text("\xC3\xA4\xC3\x9F!"), end()}, {"text 84", "text E1", "text 21"}},
      {"a character code page 437 lacks (AltGr+E for the euro)",
       {down(SDL_SCANCODE_RALT), down(SDL_SCANCODE_E, KMOD_RALT), text("\xE2\x82\xAC"), up(SDL_SCANCODE_E),
        up(SDL_SCANCODE_RALT), end()},
       {"press E038 00", "release E038"}},
      {"the host's repeat and its text",
       {down(SDL_SCANCODE_A), text("a"), end(), repeat(SDL_SCANCODE_A), text("a"), end(), repeat(SDL_SCANCODE_A),
        text("a"), up(SDL_SCANCODE_A), end()},
       {"press 001E 61", "release 001E"}},
      {"the repeat of a spare keycode types again",
       {down(SDL_SCANCODE_F13), text("\xC3\xB6"), repeat(SDL_SCANCODE_F13), text("\xC3\xB6"), end()},
       {"text 94", "text 94"}},
      {"a repeat without text leaves the next text alone",
       {down(SDL_SCANCODE_LEFT), repeat(SDL_SCANCODE_LEFT), end(), text("\xC3\xBC"), up(SDL_SCANCODE_LEFT)},
       {"press E04B 00", "text 81", "release E04B"}},
      {"keys that type nothing go at once", {down(SDL_SCANCODE_C, KMOD_LCTRL), down(SDL_SCANCODE_F1)},
       {"press 002E 00", "press 003B 00"}},
      {"a key the window keeps", {keep(SDL_SCANCODE_F12), up(SDL_SCANCODE_F12), up(SDL_SCANCODE_F12)},
       {"release 0058"}},
  };
  // Each case gets its own state and TypedKeys, so no held key or waiting text carries over from
  // one to the next.
  for (const Case& c : cases) EXPECT_EQ(WhatThePcGets(c.steps), c.expected) << c.what;
}

}  // namespace
}  // namespace kv9::host
