// Reads back the chdta.dat the build wrote and loads it the way the voting
// form does: header lines start with '>', the data end at the end of the file,
// an empty line or a line starting with a space.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/common/output.h"

namespace {

struct Category {
  std::string name;
  std::vector<std::string> options;
};

std::string readChdta() {
  const char* dir = std::getenv("KV9_MAGAZINE_DIR");
  if (dir == nullptr) return {};
  const kv9::content::Bytes bytes = kv9::content::readFile(std::filesystem::path(dir) / "chdta.dat");
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> splitCrLf(const std::string& raw) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < raw.size()) {
    const size_t end = raw.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(raw.substr(start));
      break;
    }
    lines.push_back(raw.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The first line is a header whatever its marker; after it, '>' starts one.
std::vector<Category> load(const std::vector<std::string>& lines, size_t& linesUsed) {
  std::vector<Category> categories;
  linesUsed = 0;
  for (const std::string& line : lines) {
    if (line.empty() || line.front() == ' ') break;
    ++linesUsed;
    if (categories.empty() || line.front() == '>') {
      categories.push_back({line.substr(1), {}});
    } else {
      categories.back().options.push_back(line);
    }
  }
  return categories;
}

TEST(ChdtaDat, LoadsAtLeastTwentyCategoriesWithAHandfulOfOptionsEach) {
  ASSERT_NE(std::getenv("KV9_MAGAZINE_DIR"), nullptr);
  const std::string raw = readChdta();
  ASSERT_GE(raw.size(), 2u);
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
  EXPECT_EQ(raw.front(), '>');
  for (size_t i = 0; i < raw.size(); ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    if (c == '\n') {
      ASSERT_TRUE(i > 0 && raw[i - 1] == '\r') << "bare LF at byte " << i;
    } else if (c == '\r') {
      ASSERT_TRUE(i + 1 < raw.size() && raw[i + 1] == '\n') << "bare CR at byte " << i;
    } else {
      ASSERT_GE(c, 0x20) << "control byte at " << i;
    }
  }

  const std::vector<std::string> lines = splitCrLf(raw);
  size_t used = 0;
  const std::vector<Category> categories = load(lines, used);
  EXPECT_EQ(used, lines.size()) << "the data end early, at line " << used + 1;
  EXPECT_GE(categories.size(), 20u);
  for (const Category& category : categories) {
    EXPECT_FALSE(category.name.empty());
    EXPECT_LE(category.name.size(), 24u) << category.name;
    EXPECT_GE(category.options.size(), 3u) << category.name;
    EXPECT_LE(category.options.size(), 10u) << category.name;
    for (const std::string& option : category.options) EXPECT_LE(option.size(), 40u) << option;
  }
}

}  // namespace
