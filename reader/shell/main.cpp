// kv9run, the magazine reader.

#include "platform/host/runner/run_program.h"
#include "reader/shell/reader_main.h"

int main() { return kv9::host::runProgram("KV9RUN.EXE", [] { kv9::reader::shell::ReaderMain(); }); }
