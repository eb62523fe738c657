#pragma once
// A progress line for long work, on stderr while it is a terminal; nothing
// when the output goes to a file or a pipe.

#include <string>
#include <string_view>

namespace kv9::tool {

class Progress {
 public:
  Progress(std::string what, int total);
  ~Progress();  // clears the line
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Item `done` of the total is under way.
  void show(int done, std::string_view item);

 private:
  std::string what_;
  int total_;
  bool terminal_;
};

}  // namespace kv9::tool
