#pragma once
// A headless script for the viewer tests, built step by step: keys, mouse,
// and text screens numbered in the order they are taken.

#include <string>
#include <string_view>

namespace kv9::reader::viewer::testing {

class ViewerScript {
 public:
  ViewerScript(std::string folder, std::string_view machine = {}) : folder_(std::move(folder)) {
    if (!machine.empty()) text_ += "machine " + std::string(machine) + "\n";
    text_ += "wait-input\n";
  }

  // `name` pressed `times` times, each handled before the next.
  ViewerScript& Key(std::string_view name, int times = 1) {
    for (int i = 0; i < times; ++i) text_ += "key " + std::string(name) + "\nwait-input\n";
    return *this;
  }
  ViewerScript& Line(std::string_view line) {
    text_ += std::string(line) + "\n";
    return *this;
  }
  // The screen as it is now: text screen number `n` of the run.
  ViewerScript& Text(int& n) {
    n = screens_++;
    text_ += "text " + folder_ + "/screen" + std::to_string(n) + ".txt\n";
    return *this;
  }
  // Esc, and the viewer has ended.
  std::string Leave() const { return text_ + "key Esc\nwait-exit\n"; }
  std::string str() const { return text_; }

 private:
  std::string folder_;
  std::string text_;
  int screens_ = 0;
};

}  // namespace kv9::reader::viewer::testing
