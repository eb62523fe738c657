#pragma once
// kv9run's main block.

namespace kv9::reader::shell {

// Starts the reader's modules, draws the menu and runs the menu loop; the
// reader ends only through its quit actions.
[[noreturn]] void ReaderMain();

}  // namespace kv9::reader::shell
