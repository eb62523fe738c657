// INT 21h 4B00h, load and execute: through the command interpreter that the
// caller names (its COMSPEC). COMMAND.COM is the platform's own interpreter,
// which runs "/C program" from the current folder; any other name is a host
// program that receives the command tail as its arguments.

#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp437/cp437.h"
#include "platform/dos/dos.h"
#include "platform/text/text_split.h"

namespace kv9::dos {
namespace {

using pc::FarPtr;
using pc::Registers;

// Less free memory than this and DOS cannot load the interpreter and a
// program: the caller has not given back the rest of its block.
constexpr uint16_t kChildMinimumParagraphs = 0x1000;  // 64 KiB

// The word INT 21h 4Dh returns: AH the way the child ended (0 normal, 1
// broken off, here by a signal), AL its exit code (128 + the signal then).
uint16_t childExitWord(const LaunchResult& result) {
  const auto code = static_cast<uint16_t>(result.exitCode & 0xFF);
  return result.killed ? static_cast<uint16_t>(0x0100 | code) : code;
}

bool namesCommandCom(std::string_view name) {
  const size_t cut = name.find_last_of("\\/:");
  const std::string_view base = cut == std::string_view::npos ? name : name.substr(cut + 1);
  return dosUpper(base) == "COMMAND.COM";
}

bool isExecutableFile(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(hostPath.c_str(), X_OK) == 0;
}

std::string stripProgramExtension(const std::string& dosName) {
  const size_t dot = dosName.rfind('.');
  if (dot == std::string::npos) return dosName;
  const std::string ext = dosName.substr(dot);
  return ext == ".EXE" || ext == ".COM" ? dosName.substr(0, dot) : dosName;
}

}  // namespace

void Dos::exec(Registers& regs) {
  if (regs.al() != 0) return fail(regs, DosError::InvalidFunction);
  const auto name = readName(regs.ds, regs.dx);
  if (!name || name->empty()) return fail(regs, DosError::FileNotFound);

  // The parameter block: environment segment, then the command tail's address.
  pc::Memory& mem = machine_.memory();
  const FarPtr tailAt = mem.readFarPtr(FarPtr{regs.es, regs.bx}.linear() + 2);
  const uint8_t length = std::min<uint8_t>(mem.read8(tailAt.linear()), 126);
  std::string tail;
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t c = mem.read8(tailAt.linear() + 1 + i);
    if (c == '\r') break;
    tail += static_cast<char>(c);
  }

  if (arena_.largestFree() < kChildMinimumParagraphs) return fail(regs, DosError::NotEnoughMemory);

  if (namesCommandCom(*name)) {
    runBuiltInInterpreter(tail);
    return;
  }
  // Another interpreter: a host program, named by a host path (relative
  // ones from the current folder).
  std::string program = cp437::toUtf8(*name);
  const std::string here = folder_.hostPathOf(current_);
  if (program.front() != '/') program = here + "/" + program;
  std::vector<std::string> arguments;
  for (const std::string_view word : text::splitWords(tail)) arguments.push_back(cp437::toUtf8(word));
  const LaunchResult result = launch(program, std::move(arguments), here);
  if (!result.started) return fail(regs, DosError::FileNotFound);
  childExit_ = childExitWord(result);
}

LaunchResult Dos::launch(const std::string& program, std::vector<std::string> arguments, const std::string& folder) {
  pc::DeviceBlock& devices = machine_.devices();
  const LaunchResult result = settings_.launcher->run(LaunchRequest{
      program, std::move(arguments), folder, settings_.deviceFd, [&devices] { return devices.poweredOff.load() != 0; }});
  machine_.devicesChangedElsewhere();
  return result;
}

void Dos::runBuiltInInterpreter(const std::string& tail) {
  auto say = [this](const std::string& line) {
    const std::string text = line + "\r\n";
    writeConsole(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  };
  const std::vector<std::string_view> split = text::splitWords(tail);
  std::vector<std::string> words(split.begin(), split.end());
  // "/C name" and "/Cname" both run one command.
  if (!words.empty() && words[0].size() > 2 && dosUpper(words[0].substr(0, 2)) == "/C") {
    words.insert(words.begin() + 1, words[0].substr(2));
    words[0].resize(2);
  }
  if (words.size() < 2 || dosUpper(words[0]) != "/C") {
    say("Kommandointerpreter: nur /C mit einem Programmnamen ist m\x94glich.");
    childExit_ = 1;
    return;
  }
  const std::string& command = words[1];
  const std::string shown = dosUpper(command);

  // Find the program: its folder as DOS resolves it, then a host executable
  // whose name is the command's without .EXE or .COM, in any case.
  DosPath path = parseDosPath(command);
  std::string wanted;
  std::string program;
  if (path.error == DosError::None && !path.name.empty()) {
    wanted = stripProgramExtension(path.name);
    path.name.clear();
    const Location folder = folder_.locate(path, current_);
    if (folder.error == DosError::None) {
      for (const std::string& layer : folder_.layersOf(folder.folder)) {
        for (const std::string& entry : folder_.entries(layer)) {
          const std::string candidate = layer + "/" + entry;
          if (dosNameOfHostEntry(entry) == wanted && isExecutableFile(candidate)) {
            program = candidate;
            break;
          }
        }
        if (!program.empty()) break;
      }
    }
  }
  if (program.empty()) {
    say("Programm nicht gefunden: " + shown);
    childExit_ = 1;
    return;
  }
  std::vector<std::string> arguments;
  for (size_t i = 2; i < words.size(); ++i) arguments.push_back(cp437::toUtf8(words[i]));
  // A child on a layered drive finds the same drive through the environment
  // and stays in this process's host folder; otherwise the current folder
  // is the child's drive.
  const std::string workingFolder = folder_.layered() ? std::string() : folder_.hostPathOf(current_);
  const LaunchResult result = launch(program, std::move(arguments), workingFolder);
  if (!result.started) {
    say("Programm kann nicht gestartet werden: " + shown);
    childExit_ = 1;
    return;
  }
  childExit_ = childExitWord(result);
}

}  // namespace kv9::dos
