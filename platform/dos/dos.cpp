/*
 * Plays DOS for a program on the emulated machine: it lays out conventional memory for the program
 * and answers its INT 21h and INT 20h calls. The constructor plans the segments, then fills in the
 * environment and the PSP at the addresses found. From then on service() picks a handler by AH;
 * handlers take their arguments from the registers and guest memory and report failure through
 * fail(), as an error code in AX with carry set. Ending the program is a thrown ProgramEnd, not a
 * return. The arena, the current folder and the child's exit code live on between calls.
 */
#include "platform/dos/dos.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/cp437/cp437.h"
#include "platform/dos/console_echo.h"
#include "platform/dos/dos_clock.h"
#include "platform/dos/program_end.h"

namespace kv9::dos {
namespace {

using pc::FarPtr;
using pc::Registers;

// The DOS kernel, its buffers and the resident part of the command
// interpreter fill conventional memory up to here; the arena starts after.
constexpr uint16_t kFirstArenaHeader = 0x0C00;
constexpr uint16_t kPspParagraphs = 0x10;
constexpr size_t kMaxEnvironment = 0x7FF0;
constexpr size_t kMaxName = 128;

// The environment block: its strings, an empty one, then a count of 1 and
// the program's full name.
std::string makeEnvironment(const DosSettings& settings) {
  std::string block;
  if (settings.comspec) {
    // The conversion throws before anything is appended, so a failed one leaves no half entry.
    try {
      block += "COMSPEC=" + cp437::fromUtf8(*settings.comspec);
      block += '\0';
    } catch (const cp437::Unmappable&) {
      // A host path DOS cannot spell is left out.
    }
  }
  block += '\0';
  block += '\x01';
  block += '\0';
  block += "C:\\" + settings.programName;
  block += '\0';
  block.resize(std::min(block.size(), kMaxEnvironment));
  return block;
}

}  // namespace

std::optional<std::string> hostComspec() {
  const char* value = std::getenv("COMSPEC");
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

DriveFolders hostDrive() {
  auto value = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  return DriveFolders{value("KV9_DRIVE"), value("KV9_DRIVE_WRITES")};
}

// The folder is built from settings_, since the parameter has been moved from by then; settings_
// must therefore be initialised before folder_.
Dos::Dos(pc::Machine& machine, DosSettings settings)
    : machine_(machine),
      settings_(std::move(settings)),
      folder_(settings_.rootFolder.empty() ? std::filesystem::current_path().string() : settings_.rootFolder,
              settings_.writeFolder),
      arena_(machine.memory(), kFirstArenaHeader) {
  if (!settings_.launcher) settings_.launcher = makeHostLauncher();
  // The layout goes first: the other two write to the segments it sets.
  buildLayout();
  buildEnvironment();
  buildPsp();
}

void Dos::buildLayout() {
  const size_t envBytes = makeEnvironment(settings_).size();
  const uint16_t envParagraphs = static_cast<uint16_t>((envBytes + 15) / 16);

  // The environment block must name its owner, the PSP, before that exists, so its segment is
  // worked out: an environment of 40 bytes takes 3 paragraphs at 0x0C01, the next header is at
  // 0x0C04 and the PSP at 0x0C05. The check below catches an arena that places it elsewhere.
  const uint16_t pspGuess = static_cast<uint16_t>(kFirstArenaHeader + 1 + envParagraphs + 1);
  layout_.environment = arena_.allocate(envParagraphs, pspGuess).segment;
  // The program gets the largest free block whole; it can give memory back through function 4Ah.
  const uint16_t rest = arena_.largestFree();
  layout_.psp = arena_.allocate(rest, pspGuess).segment;
  layout_.code = static_cast<uint16_t>(layout_.psp + kPspParagraphs);
  layout_.data = static_cast<uint16_t>(layout_.code + settings_.image.codeParagraphs);
  layout_.stack = static_cast<uint16_t>(layout_.data + settings_.image.dataParagraphs);
  // Linear addresses from here on; widened first, since the shifted segment does not fit 16 bits.
  layout_.heapStart = (uint32_t{layout_.stack} + settings_.image.stackParagraphs) << 4;
  layout_.blockEnd = uint32_t{MemoryArena::kEnd} << 4;
  if (layout_.psp != pspGuess || layout_.heapStart >= layout_.blockEnd) {
    throw std::logic_error("the program image does not fit into conventional memory");
  }
  programBlockEnd_ = layout_.blockEnd;
}

void Dos::buildEnvironment() {
  const std::string block = makeEnvironment(settings_);
  machine_.memory().copyIn(uint32_t{layout_.environment} << 4,
                           std::span(reinterpret_cast<const uint8_t*>(block.data()), block.size()));
}

void Dos::buildPsp() {
  pc::Memory& mem = machine_.memory();
  const uint32_t psp = uint32_t{layout_.psp} << 4;
  mem.fill(psp, 256, 0);
  // A near return to offset 0 of the PSP runs into this and ends the program.
  mem.write8(psp + 0x00, 0xCD);  // INT 20h
  mem.write8(psp + 0x01, 0x20);
  mem.write16(psp + 0x02, MemoryArena::kEnd);
  mem.write16(psp + 0x16, layout_.psp);  // its own parent, as the first program
  // One byte per handle: the first five stand for console input, output and error, the auxiliary
  // device and the printer; 0xFF marks a closed handle.
  const uint8_t handles[FileTable::kHandles] = {1, 1, 1, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  mem.copyIn(psp + 0x18, handles);
  mem.write16(psp + 0x2C, layout_.environment);
  mem.write16(psp + 0x32, FileTable::kHandles);
  mem.writeFarPtr(psp + 0x34, FarPtr{layout_.psp, 0x18});
  mem.write8(psp + 0x50, 0xCD);  // INT 21h, RETF
  mem.write8(psp + 0x51, 0x21);
  mem.write8(psp + 0x52, 0xCB);
  mem.fill(psp + 0x5D, 11, ' ');
  mem.fill(psp + 0x6D, 11, ' ');
  // The length byte at 0x80 is already zero from the fill.
  mem.write8(psp + 0x81, 0x0D);  // an empty command tail
  // The name of the owner in the block's header, as DOS 4 and later keep it.
  const uint32_t header = psp - 16;
  const std::string base = settings_.programName.substr(0, settings_.programName.find('.'));
  for (size_t i = 0; i < 8; ++i) mem.write8(header + 8 + static_cast<uint32_t>(i), i < base.size() ? static_cast<uint8_t>(base[i]) : 0);
}

FarPtr Dos::placeStatic(std::span<const uint8_t> bytes) {
  const uint32_t capacity = uint32_t{settings_.image.dataParagraphs} << 4;
  // From 5 bytes used the next table starts at 6.
  const uint32_t start = (staticUsed_ + 1u) & ~1u;  // word-aligned, as a compiler places tables
  // Checked by subtracting, which cannot wrap once the size is known to be within the capacity.
  if (bytes.size() > capacity || start > capacity - bytes.size()) {
    throw std::length_error("the static data segment is full");
  }
  staticUsed_ = start + static_cast<uint32_t>(bytes.size());
  machine_.memory().copyIn((uint32_t{layout_.data} << 4) + start, bytes);
  return FarPtr{layout_.data, static_cast<uint16_t>(start)};
}

void Dos::writeConsole(std::span<const uint8_t> bytes) {
  // Each byte goes through the BIOS teletype call on page 0, which moves the cursor and scrolls.
  for (uint8_t b : bytes) {
    Registers r;
    r.ax = static_cast<uint16_t>(0x0E00 | b);
    r.bx = 0x0007;
    machine_.interrupt(0x10, r);
  }
  echoConsole(bytes);
}

void Dos::fail(Registers& regs, DosError error) {
  regs.ax = code(error);
  regs.setCarry(true);
}

// Gives nothing when no zero byte comes within 128 bytes, so a wild pointer cannot run on through
// memory.
std::optional<std::string> Dos::readName(uint16_t segment, uint16_t offset) {
  std::string name;
  const uint32_t at = FarPtr{segment, offset}.linear();
  for (uint32_t i = 0; i < kMaxName; ++i) {
    const uint8_t c = machine_.memory().read8(at + i);
    if (c == 0) return name;
    name += static_cast<char>(c);
  }
  return std::nullopt;
}

Location Dos::locate(uint16_t segment, uint16_t offset) {
  const auto name = readName(segment, offset);
  if (!name) {
    Location loc;
    loc.error = DosError::PathNotFound;
    return loc;
  }
  return folder_.locate(parseDosPath(*name), current_);
}

void Dos::service(Registers& regs) {
  // Success is the default; fail() sets carry again.
  regs.setCarry(false);
  switch (regs.ah()) {
    case 0x00: throw ProgramEnd{0};
    case 0x19: regs.setAl(2); break;  // the current drive is C:
    case 0x25: machine_.setVector(regs.al(), FarPtr{regs.ds, regs.dx}); break;
    case 0x35: {
      const FarPtr v = machine_.vector(regs.al());
      regs.es = v.segment;
      regs.bx = v.offset;
      break;
    }
    case 0x2A: {
      const DosDateTime t = dateTimeAt(machine_.devices().clock);
      regs.cx = t.year;
      regs.setDh(t.month);
      regs.setDl(t.day);
      regs.setAl(t.weekday);
      break;
    }
    case 0x2C: {
      const DosDateTime t = dateTimeAt(machine_.devices().clock);
      regs.setCh(t.hour);
      regs.setCl(t.minute);
      regs.setDh(t.second);
      regs.setDl(t.hundredths);
      break;
    }
    case 0x30:
      regs.ax = 0x0005;  // version 5.0
      regs.bx = 0xFF00;
      regs.cx = 0;
      break;
    case 0x3B: changeFolder(regs); break;
    case 0x47: currentFolder(regs); break;
    case 0x48:
    case 0x49:
    case 0x4A: memoryService(regs); break;
    case 0x4B: exec(regs); break;
    case 0x4C: throw ProgramEnd{regs.al()};
    case 0x4D:
      // The exit code is handed out once, as DOS does.
      regs.ax = childExit_;
      childExit_ = 0;
      break;
    case 0x62: regs.bx = layout_.psp; break;
    case 0x3C:
    case 0x3D:
    case 0x3E:
    case 0x3F:
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
    case 0x44:
    case 0x56: fileService(regs); break;
    default: fail(regs, DosError::InvalidFunction);
  }
}

void Dos::memoryService(Registers& regs) {
  switch (regs.ah()) {
    case 0x48: {
      const auto r = arena_.allocate(regs.bx, layout_.psp);
      if (r.error != DosError::None) {
        fail(regs, r.error);
        // BX tells the caller the largest block it could have had, so asking for far too much is a
        // way to learn it.
        regs.bx = r.largest;
        return;
      }
      regs.ax = r.segment;
      return;
    }
    case 0x49: {
      const DosError e = arena_.release(regs.es);
      if (e != DosError::None) fail(regs, e);
      return;
    }
    default: {
      const auto r = arena_.resize(regs.es, regs.bx);
      if (r.error != DosError::None) {
        fail(regs, r.error);
        regs.bx = r.largest;
        return;
      }
      // Resizing the program's own block moves its end: PSP 0x0C05 with 0x1000 paragraphs ends at
      // linear 0x1C050. Other blocks leave it alone.
      if (regs.es == layout_.psp) {
        programBlockEnd_ = (uint32_t{layout_.psp} + regs.bx) << 4;
        if (resized_) resized_(programBlockEnd_);
      }
      return;
    }
  }
}

void Dos::currentFolder(Registers& regs) {
  // Here 0 is the current drive and 3 is C:, while function 19h counts C: as 2.
  if (regs.dl() != 0 && regs.dl() != 3) return fail(regs, DosError::InvalidDrive);
  // The names are joined without drive or leading backslash; the root gives an empty string.
  std::string path;
  for (const FolderStep& step : current_) {
    if (!path.empty()) path += '\\';
    path += step.dosName;
  }
  // With the zero the result fills at most 64 bytes, the size of the caller's buffer.
  path.resize(std::min<size_t>(path.size(), 63));
  path += '\0';
  machine_.memory().copyIn(FarPtr{regs.ds, regs.si}.linear(),
                           std::span(reinterpret_cast<const uint8_t*>(path.data()), path.size()));
}

void Dos::changeFolder(Registers& regs) {
  const Location loc = locate(regs.ds, regs.dx);
  if (loc.error != DosError::None) return fail(regs, loc.error);
  if (!loc.exists || !loc.isFolder) return fail(regs, DosError::PathNotFound);
  std::vector<FolderStep> folder = loc.folder;
  // The folder steps lead up to the last name, which is added here; its host name is what follows
  // the last slash.
  if (!loc.dosName.empty()) {
    folder.push_back(FolderStep{loc.hostPath.substr(loc.hostPath.rfind('/') + 1), loc.dosName});
  }
  // A DOS path is at most 64 characters; deeper folders are refused.
  size_t length = 0;
  // One more per name for the separator: GAMES and MAPS count 6 + 5 = 11.
  for (const FolderStep& step : folder) length += step.dosName.size() + 1;
  if (length > 63) return fail(regs, DosError::PathNotFound);
  // Set only after the checks, so a refused change keeps the old folder.
  current_ = std::move(folder);
}

std::unique_ptr<Dos> installDos(pc::Machine& machine, DosSettings settings) {
  auto dos = std::make_unique<Dos>(machine, std::move(settings));
  // The service keeps a plain pointer, so the returned object must live as long as the machine can
  // raise INT 21h.
  Dos* d = dos.get();
  machine.installService(0x21, [d](Registers& regs) { d->service(regs); });
  machine.installService(0x20, [](Registers&) { throw ProgramEnd{0}; });
  return dos;
}

}  // namespace kv9::dos
