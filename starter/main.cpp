// starter, the program the reader of the magazine starts.

#include "platform/host/runner/run_program.h"
#include "starter/starter.h"

int main() { return kv9::host::runProgram("STARTER.EXE", kv9::starter::StarterMain); }
