// kv9tool charts tally RESULT... [--out FILE]
//
// Sums the readers' result files (what the charts form saves) into the next
// issue's charts. A result file holds, after its title line and a blank
// line, five lines per category: the category's number, five blanks, the
// place's text (padded to 26 characters) and the place's points (5 for the
// first place down to 1) right-aligned in 40 characters.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437/cp437.h"
#include "platform/text/text_split.h"
#include "reader/charts/chart_data.h"
#include "tools/kv9tool/command.h"
#include "tools/kv9tool/host_files.h"

namespace kv9::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTitle = "    Hier sind die Charts von ";
constexpr size_t kPointsField = 40;

// Points per option text (code page 437) per category number.
using Tally = std::map<int, std::map<std::string, int>>;

struct Vote {
  int category = 0;
  std::string option;
  int points = 0;
};

bool allDigits(std::string_view s) {
  return !s.empty() && s.size() < 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One place line, or nothing when the line is not one.
std::optional<Vote> parsePlace(std::string_view line) {
  const size_t digits = line.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || digits > 3) return std::nullopt;
  if (line.size() < digits + 5 + kPointsField || line.substr(digits, 5) != "     ") return std::nullopt;
  const std::string_view field = line.substr(line.size() - kPointsField);
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos || !allDigits(field.substr(first))) return std::nullopt;
  Vote vote;
  vote.category = std::stoi(std::string(line.substr(0, digits)));
  vote.points = std::stoi(std::string(field.substr(first)));
  std::string_view text = line.substr(digits + 5, line.size() - kPointsField - digits - 5);
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  vote.option = std::string(text);
  if (vote.category < 1 || vote.points < 1 || vote.points > 5) return std::nullopt;
  return vote;
}

// The votes of one result file; a message naming the first line that does
// not fit, when it is not a result file.
std::vector<Vote> readResultFile(const fs::path& file, std::string& problem) {
  const std::string contents = readInputText(file);
  std::vector<Vote> votes;
  int number = 0;
  for (const std::string_view line : text::splitLines(contents)) {
    ++number;
    const bool fits = number == 1 ? line.starts_with(kTitle) : line.empty() || parsePlace(line).has_value();
    if (!fits) {
      problem = file.string() + ":" + std::to_string(number) + ": not a result file of the charts form";
      return {};
    }
    if (number == 1 || line.empty()) continue;
    Vote vote = *parsePlace(line);
    if (vote.option != reader::charts::kNotSet) votes.push_back(std::move(vote));
  }
  if (number == 0) problem = file.string() + ": empty, not a result file of the charts form";
  return votes;
}

std::string table(const Tally& tally, int voters) {
  std::string out = "Charts from " + std::to_string(voters) + (voters == 1 ? " result file\n" : " result files\n");
  for (const auto& [category, options] : tally) {
    std::vector<std::pair<std::string, int>> sorted(options.begin(), options.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    out += "\nCategory " + std::to_string(category) + "\n";
    int place = 0;
    int lastPoints = -1;
    for (size_t i = 0; i < sorted.size(); ++i) {
      // Options with equal points share a place.
      if (sorted[i].second != lastPoints) place = static_cast<int>(i) + 1;
      lastPoints = sorted[i].second;
      char head[32];
      std::snprintf(head, sizeof head, "%3d. %4d  ", place, sorted[i].second);
      out += head + cp437::toUtf8(sorted[i].first) + "\n";
    }
  }
  return out;
}

int runCharts(const Args& args) {
  if (args.empty() || args[0] != "tally") throw UsageError("expected tally RESULT...");
  Args rest(args.begin() + 1, args.end());
  const std::string out = takeOption(rest, "--out");
  const std::vector<fs::path> inputs(rest.begin(), rest.end());
  if (inputs.empty()) throw UsageError("no result file given");
  if (!out.empty()) refuseOverwrite(out, inputs);

  Tally tally;
  int voters = 0;
  bool skipped = false;
  for (const fs::path& file : inputs) {
    std::string problem;
    const std::vector<Vote> votes = readResultFile(file, problem);
    if (!problem.empty()) {
      std::fprintf(stderr, "kv9tool charts: %s; skipped\n", problem.c_str());
      skipped = true;
      continue;
    }
    ++voters;
    for (const Vote& v : votes) tally[v.category][v.option] += v.points;
  }
  const std::string charts = table(tally, voters);
  if (out.empty())
    std::fputs(charts.c_str(), stdout);
  else
    writeOutput(out, charts);
  return skipped ? kProblems : kFine;
}

}  // namespace

const Command kChartsCommand{
    "charts", "sums the readers' result files into the next issue's charts",
    "usage: kv9tool charts tally RESULT... [--out FILE]\n\n"
    "Adds up the points of the readers' result files (the charts form's output: 5 for\n"
    "a first place down to 1 for a fifth) per option and category and prints the\n"
    "charts as a text table, best first (or writes it to FILE). A file that is not a\n"
    "result file is named and skipped (exit code 1).\n",
    runCharts};

}  // namespace kv9::tool
