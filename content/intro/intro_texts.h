#pragma once
// The source of the intro's built-in texts (texte.txt): the greetings of the
// scroller, the credit lines of the shooter and the closing particle text.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv9::content::intro {

// The exact lengths the scroller's text slots have.
inline constexpr std::array<size_t, 5> kGreetingLengths = {96, 96, 89, 91, 98};
inline constexpr size_t kCreditLineCount = 25;
inline constexpr size_t kCreditLineMaxLength = 19;
inline constexpr size_t kParticleTextLength = 104;

struct IntroTexts {
  std::vector<std::string> greetings;
  std::vector<std::string> creditLines;
  std::string particleText;
};

// Lines "greeting: text", "credit: text" (or "credit:" for an empty line) and
// "particle: text", in the order the intro shows them; '#' starts a comment
// line, blank lines are skipped. Texts are plain ASCII (20h-7Eh) and have the
// counts and lengths above; throws SourceError naming file and line otherwise.
IntroTexts parseIntroTexts(std::string_view name, std::string_view utf8);

}  // namespace kv9::content::intro
