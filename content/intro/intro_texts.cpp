/*
 * Turns the text source into the texts the intro shows and refuses what does not fit their slots.
 * Each line is split at its first colon, loses one space, has its characters checked and is then
 * stored under its name. Surplus entries are refused as they come up, missing ones after the last
 * line. The first problem throws SourceError, so a caller gets either a complete set or nothing.
 */
#include "content/intro/intro_texts.h"

#include "content/articles/source_lines.h"

namespace kv9::content::intro {
namespace {

// Columns count from 1 at the start of the text, not of the line: in "credit: Grüße" the first
// byte of ü gives column 3. A text that passes has one byte per character, which lets the length
// checks use size().
void checkAscii(std::string_view name, int line, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte > 0x7E) {
      throw SourceError(sourceMessage(name, line,
                                      "column " + std::to_string(i + 1) +
                                          " is not plain ASCII (the intro's fonts have no other characters)"));
    }
  }
}

void checkLength(std::string_view name, int line, std::string_view what, size_t length, size_t expected) {
  if (length != expected) {
    throw SourceError(sourceMessage(name, line,
                                    std::string(what) + " has " + std::to_string(length) +
                                        " characters, its slot needs exactly " + std::to_string(expected)));
  }
}

}  // namespace

IntroTexts parseIntroTexts(std::string_view name, std::string_view utf8) {
  IntroTexts texts;
  bool haveParticle = false;
  for (const SourceLine& line : readSourceLines(name, utf8)) {
    if (line.text.empty() || line.text.front() == '#') continue;
    const size_t colon = line.text.find(':');
    if (colon == std::string::npos) throw SourceError(sourceMessage(name, line.number, "expected 'name: text'"));
    // Later colons belong to the text. The name is not trimmed, so "credit : x" ends as an unknown
    // name.
    const std::string key = line.text.substr(0, colon);
    std::string text = line.text.substr(colon + 1);
    // "credit:" leaves an empty text. Just one space is removed; further ones stay in the text and
    // count towards its length.
    if (!text.empty()) {
      if (text.front() != ' ') throw SourceError(sourceMessage(name, line.number, "expected a space after ':'"));
      text.erase(0, 1);
    }
    checkAscii(name, line.number, text);
    if (!text.empty() && text.back() == ' ') {
      throw SourceError(sourceMessage(name, line.number, "text ends with a space (invisible in the source)"));
    }
    if (key == "greeting") {
      // Must come before the length check: with five greetings stored, the lookup of the next
      // length would read past the end of the array.
      if (texts.greetings.size() == kGreetingLengths.size()) {
        throw SourceError(sourceMessage(name, line.number, "more than 5 greetings"));
      }
      checkLength(name, line.number, "greeting " + std::to_string(texts.greetings.size() + 1), text.size(),
                  kGreetingLengths[texts.greetings.size()]);
      texts.greetings.push_back(text);
    } else if (key == "credit") {
      if (texts.creditLines.size() == kCreditLineCount) {
        throw SourceError(sourceMessage(name, line.number, "more than 25 credit lines"));
      }
      // Only an upper limit, so an empty credit line passes and still takes one of the 25 places.
      if (text.size() > kCreditLineMaxLength) {
        throw SourceError(sourceMessage(name, line.number,
                                        "credit line has " + std::to_string(text.size()) +
                                            " characters, at most 19 fit the shooter's lanes"));
      }
      texts.creditLines.push_back(text);
    } else if (key == "particle") {
      if (haveParticle) throw SourceError(sourceMessage(name, line.number, "'particle' given twice"));
      checkLength(name, line.number, "particle text", text.size(), kParticleTextLength);
      texts.particleText = text;
      haveParticle = true;
    } else {
      throw SourceError(sourceMessage(name, line.number, "unknown name '" + key + "'"));
    }
  }
  // Surplus entries have thrown already, so from here on only too few are possible. No single line
  // is to blame, hence line number 0.
  if (texts.greetings.size() != kGreetingLengths.size()) {
    throw SourceError(sourceMessage(name, 0, std::to_string(texts.greetings.size()) + " greetings, expected 5"));
  }
  if (texts.creditLines.size() != kCreditLineCount) {
    throw SourceError(
        sourceMessage(name, 0, std::to_string(texts.creditLines.size()) + " credit lines, expected 25"));
  }
  if (!haveParticle) throw SourceError(sourceMessage(name, 0, "no particle text"));
  return texts;
}

}  // namespace kv9::content::intro
