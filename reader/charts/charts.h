#pragma once
// The readers' charts voting form, run from the menu's charts button on the
// reader's text screen, and the window layer's start-up step.

namespace kv9::reader::charts {

// Called once at program start: no window open, no buttons.
void InitWindows();
// The form: fill five places per category, save them to a file, leave with
// "Ende" (or Esc).
void RunChartsVoting();

}  // namespace kv9::reader::charts
