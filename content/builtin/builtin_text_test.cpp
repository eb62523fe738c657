/*
 * Tests the texts built into the reader and the generator that produces them. The BuiltinText
 * tests call the finished lookup functions and check exact lengths and code page 437 content. The
 * BuiltinSource tests feed the parser variations of validSource, with errorOf turning a refusal
 * into text, and check that the generated C++ keeps special bytes intact.
 */
#include "content/builtin/builtin_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/articles/source_lines.h"
#include "content/builtin/builtin_source.h"
#include "platform/cp437/cp437.h"

namespace kv9::content {
namespace {

struct Slot {
  const char* key;
  size_t length;
};

// The room each content title has in the reader's menu table.
constexpr Slot kMenuSlots[] = {
    {"@Rvx>", 25},     {"@fido>", 15},   {"@EMS>", 31},    {"@Teefau>", 24}, {"@Intaviu>", 29},
    {"@Buddha>", 20},  {"@Leiden>", 24}, {"@Sammel>", 29}, {"@ChaVor>", 18},
};

TEST(BuiltinText, MenuTitlesHaveTheirExactLengthsInCodePage437) {
  for (const Slot& slot : kMenuSlots) {
    const std::string_view title = menuContentTitle(slot.key);
    EXPECT_EQ(title.size(), slot.length) << slot.key;
    // Round trip: the bytes are code page 437 text without control characters.
    EXPECT_EQ(cp437::fromUtf8(cp437::toUtf8(title)), title) << slot.key;
    // The explicit length of 4 keeps the NUL in the search set; without it the string would end at
    // once and the search would find nothing.
    EXPECT_EQ(title.find_first_of(std::string("\0\t\r\n", 4)), std::string_view::npos) << slot.key;
  }
  // The title is 26 bytes in UTF-8 but 25 in code page 437, where the 'ä' is a single byte.
  EXPECT_EQ(menuContentTitle("@Rvx>"), cp437::fromUtf8("Ravenix (RVX) im Gespräch"));
}

TEST(BuiltinText, OtherKeysHaveNoContentTitle) {
  EXPECT_THROW(menuContentTitle("@Vorwuerg>"), std::out_of_range);
  EXPECT_THROW(menuContentTitle(""), std::out_of_range);
  // A key without its closing '>' must not match as a prefix.
  EXPECT_THROW(menuContentTitle("@Rvx"), std::out_of_range);
}

TEST(BuiltinText, PosterTitleAndCreditText) {
  EXPECT_EQ(kvwerb2Title(), "Werbung: Die KORVANTE-Mailbox!!!");
  EXPECT_EQ(viewerCreditText().size(), 27u);
  EXPECT_EQ(viewerCreditText().substr(0, 10), "KORVANTE 9");
}

std::string validSource() {
  return "@Rvx>: " + std::string(25, 'r') + "\n@fido>: " + std::string(15, 'f') + "\n@EMS>: " +
         std::string(31, 'e') + "\n@Teefau>: " + std::string(24, 't') + "\n@Intaviu>: " + std::string(29, 'i') +
         "\n@Buddha>: " + std::string(20, 'b') + "\n@Leiden>: " + std::string(24, 'l') + "\n@Sammel>: " +
         std::string(29, 's') + "\n@ChaVor>: " + std::string(18, 'c') + "\nkvwerb2: " + std::string(32, 'k') +
         "\ncredit: Größe" + std::string(22, '.') + "\n";
}

std::string errorOf(const std::string& source) {
  try {
    parseBuiltinTexts("texte.txt", source);
  } catch (const SourceError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(BuiltinSource, CountsLengthsInCodePage437Characters) {
  const BuiltinTexts texts = parseBuiltinTexts("texte.txt", "# Kommentar\n\n" + validSource());
  EXPECT_EQ(texts.menuTitles.size(), 9u);
  EXPECT_EQ(texts.creditText, "Gr\x94\xE1" "e" + std::string(22, '.'));
  EXPECT_EQ(texts.kvwerb2Title, std::string(32, 'k'));
}

TEST(BuiltinSource, RefusesWrongLengthsUnknownMissingAndRepeatedNames) {
  std::string shortTitle = validSource();
  shortTitle.replace(shortTitle.find("fffff"), 1, "");
  EXPECT_NE(errorOf(shortTitle).find("texte.txt:2: text for '@fido>' has 14 characters, its place needs exactly 15"),
            std::string::npos)
      << errorOf(shortTitle);
  EXPECT_NE(errorOf(validSource() + "@Vorwuerg>: x\n").find("texte.txt:12: unknown name '@Vorwuerg>'"),
            std::string::npos);
  EXPECT_NE(errorOf(validSource() + "@fido>: " + std::string(15, 'f') + "\n").find("'@fido>' given twice"),
            std::string::npos);
  std::string withoutCredit = validSource();
  // Erases to the end of the text, which removes only the credit line because it comes last.
  withoutCredit.erase(withoutCredit.find("credit:"));
  EXPECT_NE(errorOf(withoutCredit).find("no text for 'credit'"), std::string::npos);
  EXPECT_NE(errorOf("@Rvx> ohne Doppelpunkt\n").find("texte.txt:1: expected 'name: text'"), std::string::npos);
  // The quote and 26 letters make the required 27 characters, so the length is right and only the
  // character can be refused.
  EXPECT_NE(errorOf("credit: „" + std::string(26, 'x') + "\n").find("texte.txt:1: character '„'"),
            std::string::npos);
}

TEST(BuiltinSource, GeneratedCppKeepsEveryByteOfTheTexts) {
  BuiltinTexts texts;
  // The '1' after \x84 is the hard case: written next to a hex escape, it would be read as another
  // digit of it.
  texts.menuTitles = {{"@A>", "a\"b\\c\x84" "1"}};
  texts.kvwerb2Title = "k";
  texts.creditText = "\xE1" "7";
  const std::string cpp = builtinTextsCpp(texts);
  // 84h is 204 in octal. An octal escape ends after three digits, so the '1' behind it stays a
  // character of its own.
  EXPECT_NE(cpp.find(R"({"@A>", "a\"b\\c\2041"})"), std::string::npos) << cpp;
  // Likewise E1h is 341 in octal, and the '7' stays separate.
  EXPECT_NE(cpp.find(R"(return "\3417";)"), std::string::npos) << cpp;
}

}  // namespace
}  // namespace kv9::content
