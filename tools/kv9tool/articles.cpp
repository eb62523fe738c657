// kv9tool articles export artikel.dat DIR | build DIR artikel.dat
//
// artikel.dat as one UTF-8 text file per article, for editing: each file
// starts with its key, like the articles' sources, and index.lst lists the
// keys in the file's order. Building writes code page 437 with CR LF and the
// "*Ende*" lines through the same writer the magazine's build uses.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/articles/article_file.h"
#include "content/articles/source_lines.h"
#include "platform/cp437/cp437.h"
#include "platform/text/text_split.h"
#include "tools/kv9tool/command.h"
#include "tools/kv9tool/host_files.h"

namespace kv9::tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexName = "index.lst";

struct Article {
  std::string key;                 // code page 437
  std::vector<std::string> lines;  // code page 437, without line ends
};

// The articles of artikel.dat: a key line, the article's lines, "*Ende*".
// Text after the last "*Ende*" is an article without its end line.
std::vector<Article> splitArticleFile(const std::string& bytes) {
  std::vector<Article> articles;
  bool inArticle = false;
  for (const std::string_view line : text::splitLines(bytes)) {
    if (!inArticle) {
      articles.push_back({std::string(line), {}});
      inArticle = true;
    } else if (line == content::kArticleEnd) {
      inArticle = false;
    } else {
      articles.back().lines.emplace_back(line);
    }
  }
  return articles;
}

// Code page 437 as UTF-8, tabs kept as tabs.
std::string lineToUtf8(const std::string& cp437) {
  std::string out;
  for (const char c : cp437) out += c == '\t' ? std::string("\t") : cp437::toUtf8(std::string(1, c));
  return out;
}

// A file name from the key's letters and digits, unique in the folder.
std::string fileNameFor(const std::string& key, std::set<std::string>& taken) {
  std::string base;
  for (const char c : key) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 && (std::isalnum(u) || c == '_' || c == '-')) base += static_cast<char>(std::tolower(u));
  }
  if (base.empty()) base = "article";
  std::string name = base + ".txt";
  for (int n = 2; taken.count(name) || name == kIndexName; ++n) name = base + "-" + std::to_string(n) + ".txt";
  taken.insert(name);
  return name;
}

std::vector<content::ArticleSource> readSources(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  if (error) throw InputError(folder.string() + ": cannot be read (" + error.message() + ")");
  std::sort(files.begin(), files.end());
  std::vector<content::ArticleSource> sources;
  for (const fs::path& f : files) sources.push_back({f.string(), readInputText(f)});
  return sources;
}

std::string buildFrom(const fs::path& folder) {
  const fs::path index = folder / kIndexName;
  const content::KeyList keys = content::parseKeyList(index.string(), readInputText(index));
  return content::buildArticleFile(keys, readSources(folder));
}

// The first line where two versions of artikel.dat differ (1-based).
int firstDifferentLine(const std::string& a, const std::string& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return 1 + static_cast<int>(std::count(a.begin(), ia, '\n'));
}

int exportArticles(const fs::path& file, const fs::path& folder) {
  const std::string bytes = readInputText(file);
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder)) throw InputError(folder.string() + ": cannot make the folder");
  const std::vector<Article> articles = splitArticleFile(bytes);
  std::set<std::string> taken;
  std::string index = "# The keys of artikel.dat in its order; each article's file starts with its key.\n";
  for (const Article& a : articles) {
    std::string text = lineToUtf8(a.key) + "\n";
    for (const std::string& line : a.lines) text += lineToUtf8(line) + "\n";
    const fs::path target = folder / fileNameFor(a.key, taken);
    const fs::path inputs[] = {file};
    refuseOverwrite(target, inputs);
    writeOutput(target, text);
    index += lineToUtf8(a.key) + "\n";
  }
  writeOutput(folder / kIndexName, index);
  // What an editor gets back from the files unchanged must be the file itself.
  try {
    const std::string again = buildFrom(folder);
    if (again != bytes) {
      std::fprintf(stderr, "kv9tool articles: %s:%d: building the exported articles gives a different file from here on\n",
                   file.string().c_str(), firstDifferentLine(bytes, again));
      return kProblems;
    }
  } catch (const content::SourceError& e) {
    std::fprintf(stderr, "kv9tool articles: the exported articles do not build back: %s\n", e.what());
    return kProblems;
  }
  std::printf("%zu articles written to %s\n", articles.size(), folder.string().c_str());
  return kFine;
}

int buildArticles(const fs::path& folder, const fs::path& file) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw InputError(folder.string() + ": no such folder");
  std::vector<fs::path> inputs = {folder / kIndexName};
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) inputs.push_back(e.path());
  refuseOverwrite(file, inputs);
  std::string bytes;
  try {
    bytes = buildFrom(folder);
  } catch (const content::SourceError& e) {
    std::fprintf(stderr, "kv9tool articles: %s\n", e.what());
    return kProblems;
  }
  writeOutput(file, bytes);
  return kFine;
}

int runArticles(const Args& args) {
  if (args.size() != 3) throw UsageError("expected export artikel.dat DIR or build DIR artikel.dat");
  if (args[0] == "export") return exportArticles(args[1], args[2]);
  if (args[0] == "build") return buildArticles(args[1], args[2]);
  throw UsageError("no articles command '" + args[0] + "'");
}

}  // namespace

const Command kArticlesCommand{
    "articles", "artikel.dat to UTF-8 files per article and back",
    "usage: kv9tool articles export artikel.dat DIR\n"
    "       kv9tool articles build DIR artikel.dat\n\n"
    "export writes one UTF-8 text file per article into DIR (named after its key; the\n"
    "file's first line is the key) and index.lst, the keys in the file's order.\n"
    "build writes artikel.dat from index.lst and every .txt file of DIR: code page 437,\n"
    "CR LF, each article ended by *Ende*. A character outside code page 437, an unknown\n"
    "or missing key, a line too long for the viewer are refused with file and line\n"
    "(exit code 1). Export then build gives the same file back byte for byte.\n",
    runArticles};

}  // namespace kv9::tool
