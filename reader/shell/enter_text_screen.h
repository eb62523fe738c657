#pragma once
// The reader's text screen for the article viewer and the charts form:
// 80×25 colour text in the reader's own 8×16 font, yellow on blue.

namespace kv9::reader::shell {

// Places the reader's font in the program's static data (start-up step).
void InitTextScreen();
void EnterTextScreen();

}  // namespace kv9::reader::shell
