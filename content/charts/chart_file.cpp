/*
 * Turns the UTF-8 charts source into categories and these into the bytes the reader loads.
 * parseChartSource walks the lines from readSourceLines, opens a category at each header and adds
 * the options that follow to the latest one, throwing SourceError at the first fault. chartFile
 * checks nothing itself, so it relies on categories that keep the parser's rules.
 */
#include "content/charts/chart_file.h"

#include "content/articles/source_lines.h"

namespace kv9::content {

namespace {

constexpr char kHeaderMarker = '>';

// Runs whenever a category is complete: before the next header is added and once after the last
// line. headerLine must still be the finished category's, so that the message points at its
// header. Without a category yet it does nothing.
void checkCategoryHasOptions(std::string_view name, const std::vector<ChartCategory>& categories, int headerLine) {
  if (!categories.empty() && categories.back().options.empty()) {
    throw SourceError(sourceMessage(name, headerLine, "category '" + categories.back().name + "' has no options"));
  }
}

}  // namespace

std::vector<ChartCategory> parseChartSource(std::string_view name, std::string_view utf8) {
  std::vector<ChartCategory> categories;
  int headerLine = 0;
  for (const SourceLine& line : readSourceLines(name, utf8)) {
    const std::string& text = line.text;
    // Has to come first, as front() needs a non-empty string.
    if (text.empty()) throw SourceError(sourceMessage(name, line.number, "empty line would end the data"));
    if (text.front() == ' ') {
      throw SourceError(sourceMessage(name, line.number, "line starting with a space would end the data"));
    }
    if (text.front() == kHeaderMarker) {
      checkCategoryHasOptions(name, categories, headerLine);
      // A lone ">" leaves an empty name and is refused below.
      const std::string category = text.substr(1);
      if (category.empty() || category.size() > kMaxCategoryNameLength) {
        throw SourceError(sourceMessage(name, line.number,
                                        "category name must have 1 to " + std::to_string(kMaxCategoryNameLength) +
                                            " characters"));
      }
      categories.push_back({category, {}});
      headerLine = line.number;
      continue;
    }
    if (categories.empty()) {
      throw SourceError(sourceMessage(name, line.number, "the first line must be a '>' category header"));
    }
    if (text.size() > kMaxChartOptionLength) {
      throw SourceError(sourceMessage(name, line.number,
                                      "option has " + std::to_string(text.size()) + " characters (at most " +
                                          std::to_string(kMaxChartOptionLength) + ")"));
    }
    categories.back().options.push_back(text);
  }
  // Reached when the source has no lines; line number 0 keeps the number out of the message.
  if (categories.empty()) throw SourceError(sourceMessage(name, 0, "no categories"));
  checkCategoryHasOptions(name, categories, headerLine);
  return categories;
}

std::string chartFile(std::span<const ChartCategory> categories) {
  std::string out;
  for (const ChartCategory& category : categories) {
    out += kHeaderMarker + category.name + "\r\n";
    for (const std::string& option : category.options) out += option + "\r\n";
  }
  return out;
}

}  // namespace kv9::content
