#pragma once
// Running another program of the magazine as a child process through the
// DOS command interpreter ("/C name") and waiting for its end.

#include <string_view>

namespace kv9::starter {

// Runs `program` (a name relative to the current folder, such as
// "kv9run.exe") through the interpreter named by COMSPEC, or \COMMAND.COM
// without one. The child's exit code is not looked at. When the interpreter
// cannot be started the starter ends with "Speicherkapazität reicht nicht
// aus" (DOS has too little memory) or "Unzulässiger Funktionsaufruf".
void RunChildProgram(std::string_view program);

}  // namespace kv9::starter
