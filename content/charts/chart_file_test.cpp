/*
 * Checks the charts parser and writer together on small sources held in strings. One test follows
 * good data from UTF-8 to the final bytes, the other feeds faulty sources and compares the
 * messages, including the line each fault is reported at.
 */
#include "content/charts/chart_file.h"

#include <gtest/gtest.h>

#include <string>

#include "content/articles/source_lines.h"

namespace kv9::content {
namespace {

TEST(ChartFile, RoundTripsTheLayoutInCodePage437WithCrLf) {
  // Mixes CR LF and bare LF on purpose; both must come out as CR LF.
  const auto categories = parseChartSource("k.txt", ">Beste Spiele\r\nSpiel A\r\nSpiel B\n>Größte Flops\nÄrger\n");
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].name, "Beste Spiele");
  EXPECT_EQ(categories[1].options, std::vector<std::string>{"\x8Erger"});
  EXPECT_EQ(chartFile(categories), ">Beste Spiele\r\nSpiel A\r\nSpiel B\r\n>Gr\x94\xE1te Flops\r\n\x8Erger\r\n");
}

TEST(ChartFile, RefusesWhatWouldCutOffOrLoseData) {
  const std::pair<const char*, const char*> cases[] = {
      {"Beste Spiele\nA\n", "k.txt:1: the first line must be a '>' category header"},
      {">Spiele\nA\n\n>Demos\nB\n", "k.txt:3: empty line would end the data"},
      {">Spiele\nA\n  B\n", "k.txt:3: line starting with a space would end the data"},
      {">Spiele\n>Demos\nB\n", "k.txt:1: category 'Spiele' has no options"},
      {">Spiele\nA\n>Demos\n", "k.txt:3: category 'Demos' has no options"},
      {">\nA\n", "k.txt:1: category name must have 1 to 24 characters"},
      {">Die allerbesten Spiele 94\nA\n", "k.txt:1: category name must have 1 to 24 characters"},
      {">Spiele\nEin Spiel mit einem viel zu langen Namen!\n", "k.txt:2: option has 41 characters (at most 40)"},
      {">Spiele\n„Spiel“\n", "k.txt:2: character '„'"},
      {"", "k.txt: no categories"},
  };
  for (const auto& [source, expected] : cases) {
    try {
      parseChartSource("k.txt", source);
      ADD_FAILURE() << "accepted: " << source;
    } catch (const SourceError& e) {
      // A substring is enough, so an expected text may give just the start of the message.
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kv9::content
