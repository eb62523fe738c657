/*
 * Checks the text parser against sources built in memory, with no files involved. Small helpers
 * produce valid greetings, credit lines and a particle text; one test reads them back, the other
 * spoils one part at a time and looks for the matching piece of the error message.
 */
#include "content/intro/intro_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "content/articles/source_lines.h"

namespace kv9::content::intro {
namespace {

std::string greetings() {
  std::string out;
  for (size_t length : kGreetingLengths) out += "greeting: " + std::string(length, 'g') + "\n";
  return out;
}

// Every third line, starting with the second, is empty: numbers 1, 4, 7 and so on. The others stay
// well below 19 characters.
std::string credits(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += i % 3 == 1 ? "credit:\n" : "credit: Zeile " + std::to_string(i) + "\n";
  return out;
}

const std::string kParticle = "particle: " + std::string(104, 'p') + "\n";

TEST(IntroTexts, ReadsTheSlotsInOrderWithEmptyCreditLines) {
  const IntroTexts texts = parseIntroTexts("texte.txt", "# Kommentar\n\n" + greetings() + credits(25) + kParticle);
  ASSERT_EQ(texts.greetings.size(), 5u);
  EXPECT_EQ(texts.greetings[2], std::string(89, 'g'));
  ASSERT_EQ(texts.creditLines.size(), 25u);
  EXPECT_EQ(texts.creditLines[0], "Zeile 0");
  EXPECT_EQ(texts.creditLines[1], "");
  EXPECT_EQ(texts.particleText, std::string(104, 'p'));
}

// An accepted source gives an empty string, which contains none of the expected messages, so
// wrongly accepted input fails the test too.
std::string errorOf(const std::string& source) {
  try {
    parseIntroTexts("texte.txt", source);
  } catch (const SourceError& e) {
    return e.what();
  }
  return "";
}

TEST(IntroTexts, RefusesWhatTheIntroCannotShow) {
  // Cases with one bad credit line add 24 good ones, which keeps the count right and leaves a
  // single defect. Where more is wrong, the parser stops at the first.
  const struct {
    std::string source;
    std::string message;
  } cases[] = {
      {"greeting: " + std::string(95, 'g') + "\n" + credits(25) + kParticle, "texte.txt:1: greeting 1 has 95"},
      {greetings() + "credit: Grüße\n" + credits(24) + kParticle, "texte.txt:6: column 3 is not plain ASCII"},
      {greetings() + "credit: " + std::string(20, 'c') + "\n" + credits(24) + kParticle, "at most 19"},
      {greetings() + credits(24) + kParticle, "24 credit lines, expected 25"},
      {greetings() + credits(26) + kParticle, "more than 25 credit lines"},
      {greetings() + greetings() + credits(25) + kParticle, "more than 5 greetings"},
      {greetings() + credits(25) + "particle: " + std::string(103, 'p') + "\n", "particle text has 103"},
      {greetings() + credits(25), "no particle text"},
      {greetings() + "credit: Ende \n" + credits(24) + kParticle, "ends with a space"},
      {greetings() + "credits: x\n" + credits(25) + kParticle, "unknown name 'credits'"},
      {greetings() + "credit:x\n" + credits(24) + kParticle, "expected a space after ':'"},
  };
  for (const auto& c : cases) EXPECT_NE(errorOf(c.source).find(c.message), std::string::npos) << errorOf(c.source);
}

}  // namespace
}  // namespace kv9::content::intro
