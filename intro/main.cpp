// kv9demo, the magazine's intro.

#include "intro/intro_main.h"
#include "platform/host/runner/run_program.h"

int main() { return kv9::host::runProgram("KV9DEMO.EXE", [] { kv9::intro::RunIntro(); }); }
