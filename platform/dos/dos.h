#pragma once
// DOS of the emulated PC: the conventional-memory layout of one program
// (interrupt vectors, BIOS data, the DOS area, the environment, the PSP and
// the program's memory block with its static data, stack and heap), and the
// INT 21h services: files on the program's folder as drive C:, console
// output, date and time, vectors, memory blocks, exec and exit.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_table.h"
#include "platform/dos/host_folder.h"
#include "platform/dos/memory_arena.h"
#include "platform/dos/process_launcher.h"
#include "platform/machine/machine.h"

namespace kv9::dos {

// How much of its memory block a program's image takes before the heap: the
// code (not in memory here, but it occupies its space), the static data
// segment, the stack. The rest of the block is the heap.
struct ProgramImage {
  uint16_t codeParagraphs = 0x0C00;   // 48 KiB
  uint16_t dataParagraphs = 0x1000;   // 64 KiB, one data segment
  uint16_t stackParagraphs = 0x0400;  // 16 KiB
};

struct DosSettings {
  std::string rootFolder;                   // host folder that is C:\ (empty: the current folder)
  std::string writeFolder;                  // the writable layer over it (empty: rootFolder is written)
  std::string programName = "PROGRAM.EXE";  // the program's 8.3 name
  std::optional<std::string> comspec;       // COMSPEC of the environment; none leaves it out
  ProgramImage image;
  int deviceFd = -1;                          // shared device block children inherit
  std::shared_ptr<ProcessLauncher> launcher;  // how exec starts host programs (default: the host's)
};

// COMSPEC from the host's environment, when it is set.
std::optional<std::string> hostComspec();

// The drive from the host's environment: KV9_DRIVE the folder that is the
// root of C: (unset: the current folder), KV9_DRIVE_WRITES the writable
// layer over it (unset: the folder itself is written).
struct DriveFolders {
  std::string root;
  std::string writes;
};
DriveFolders hostDrive();

// Where the program's parts are (segments; linear addresses for the heap).
struct ProgramLayout {
  uint16_t environment = 0;  // environment block
  uint16_t psp = 0;          // program segment prefix, start of the memory block
  uint16_t code = 0;
  uint16_t data = 0;         // static data segment (DS)
  uint16_t stack = 0;        // stack segment (SS), stackParagraphs long
  uint32_t heapStart = 0;    // linear, paragraph-aligned
  uint32_t blockEnd = 0;     // linear end of the memory block as loaded
};

class Dos {
 public:
  Dos(pc::Machine& machine, DosSettings settings);
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  const ProgramLayout& layout() const { return layout_; }
  pc::Machine& machine() { return machine_; }

  // Copies a constant table of the program into its static data segment and
  // returns its address (for a font handed to the BIOS in ES:BP, say).
  // Throws std::length_error when the data segment is full.
  pc::FarPtr placeStatic(std::span<const uint8_t> bytes);

  // The linear end of the program's memory block now (after INT 21h 4Ah).
  uint32_t programBlockEnd() const { return programBlockEnd_; }
  // Called when the program's block is resized, with its new linear end.
  void onProgramBlockResized(std::function<void(uint32_t)> listener) { resized_ = std::move(listener); }

  // Console output (handles 1 and 2): each byte through INT 10h teletype and
  // echoed to the host.
  void writeConsole(std::span<const uint8_t> bytes);

  // The INT 21h service.
  void service(pc::Registers& regs);

 private:
  void fail(pc::Registers& regs, DosError error);
  std::optional<std::string> readName(uint16_t segment, uint16_t offset);
  Location locate(uint16_t segment, uint16_t offset);

  void buildLayout();
  void buildEnvironment();
  void buildPsp();

  void fileService(pc::Registers& regs);
  // Opens CON, NUL and the like; false when the name is no device.
  bool openDevice(pc::Registers& regs, const Location& loc);
  void readHandle(pc::Registers& regs);
  void writeHandle(pc::Registers& regs);
  uint32_t readConsoleLine(std::span<uint8_t> into);
  // The host buffer a file read or write goes through: `size` bytes, not cleared.
  std::span<uint8_t> transferBuffer(uint16_t size);
  void memoryService(pc::Registers& regs);
  void currentFolder(pc::Registers& regs);
  void changeFolder(pc::Registers& regs);
  void exec(pc::Registers& regs);
  void runBuiltInInterpreter(const std::string& tail);
  // Runs a host program through the launcher; the machine's power switch ends it.
  LaunchResult launch(const std::string& program, std::vector<std::string> arguments, const std::string& folder);

  pc::Machine& machine_;
  DosSettings settings_;
  HostFolder folder_;
  std::vector<FolderStep> current_;
  ProgramLayout layout_;
  MemoryArena arena_;
  FileTable files_;
  std::vector<uint8_t> transfer_;  // behind transferBuffer()
  uint32_t programBlockEnd_ = 0;
  uint32_t staticUsed_ = 0;
  uint16_t childExit_ = 0;
  std::vector<uint8_t> pendingInput_;  // a console line not yet read
  std::function<void(uint32_t)> resized_;
};

// Installs DOS on the machine (INT 21h, and INT 20h as the old way to end).
std::unique_ptr<Dos> installDos(pc::Machine& machine, DosSettings settings);

}  // namespace kv9::dos
