// INT 21h file functions: names resolved on the program's folder, handles
// in the process's file table, the console for handles 0-2. On a drive of
// two layers writes go to the writable one; a file of the installed layer
// alone is copied there before it is opened for writing, and cannot be
// deleted, renamed or given attributes.

#include <vector>

#include "platform/dos/dos.h"

namespace kv9::dos {

using pc::FarPtr;
using pc::Registers;

void Dos::fileService(Registers& regs) {
  switch (regs.ah()) {
    case 0x3C: {
      Location loc = locate(regs.ds, regs.dx);
      // A name that cannot exist cannot be created: its path is wrong.
      if (loc.error == DosError::FileNotFound) loc.error = DosError::PathNotFound;
      if (loc.error != DosError::None) return fail(regs, loc.error);
      if (loc.isFolder) return fail(regs, DosError::AccessDenied);
      if (openDevice(regs, loc)) return;
      if (const DosError e = folder_.makeWriteFolder(loc); e != DosError::None) return fail(regs, e);
      const auto opened = files_.create(loc.writePath, (regs.cx & 0x01) != 0);
      if (opened.error != DosError::None) return fail(regs, opened.error);
      regs.ax = opened.handle;
      return;
    }
    case 0x3D: {
      const uint8_t access = regs.al() & 0x07;
      if (access > 2) return fail(regs, DosError::InvalidAccessCode);
      const Location loc = locate(regs.ds, regs.dx);
      if (loc.error != DosError::None) return fail(regs, loc.error);
      if (openDevice(regs, loc)) return;
      if (!loc.exists) return fail(regs, DosError::FileNotFound);
      if (loc.isFolder) return fail(regs, DosError::AccessDenied);
      const auto mode = static_cast<OpenAccess>(access);
      if (mode != OpenAccess::Read && loc.installedOnly) {
        DosError e = folder_.makeWriteFolder(loc);
        if (e == DosError::None) e = copyHostFile(loc.hostPath, loc.writePath);
        if (e != DosError::None) return fail(regs, e);
      }
      const auto opened = files_.open(mode == OpenAccess::Read ? loc.hostPath : loc.writePath, mode);
      if (opened.error != DosError::None) return fail(regs, opened.error);
      regs.ax = opened.handle;
      return;
    }
    case 0x3E: {
      const DosError e = files_.close(regs.bx);
      if (e != DosError::None) return fail(regs, e);
      return;
    }
    case 0x3F: return readHandle(regs);
    case 0x40: return writeHandle(regs);
    case 0x41: {
      const Location loc = locate(regs.ds, regs.dx);
      if (loc.error != DosError::None) return fail(regs, loc.error);
      if (!loc.exists) return fail(regs, DosError::FileNotFound);
      if (loc.isFolder || loc.installedOnly) return fail(regs, DosError::AccessDenied);
      const DosError e = deleteHostFile(loc.hostPath);
      if (e != DosError::None) return fail(regs, e);
      return;
    }
    case 0x42: {
      const int32_t offset = static_cast<int32_t>((uint32_t{regs.cx} << 16) | regs.dx);
      const auto pos = files_.seek(regs.bx, regs.al(), offset);
      if (pos.error != DosError::None) return fail(regs, pos.error);
      regs.ax = static_cast<uint16_t>(pos.position & 0xFFFF);
      regs.dx = static_cast<uint16_t>(pos.position >> 16);
      return;
    }
    case 0x43: {
      if (regs.al() > 1) return fail(regs, DosError::InvalidFunction);
      const Location loc = locate(regs.ds, regs.dx);
      if (loc.error != DosError::None) return fail(regs, loc.error);
      if (!loc.exists) return fail(regs, DosError::FileNotFound);
      if (regs.al() == 0) {
        const Attributes a = hostAttributes(loc.hostPath);
        if (a.error != DosError::None) return fail(regs, a.error);
        regs.cx = a.value;
        return;
      }
      if (loc.installedOnly) return fail(regs, DosError::AccessDenied);
      const DosError e = setHostAttributes(loc.hostPath, regs.cx);
      if (e != DosError::None) return fail(regs, e);
      return;
    }
    case 0x56: {
      // Rename: DS:DX the old name, ES:DI the new one, both on drive C:.
      const Location from = locate(regs.ds, regs.dx);
      if (from.error != DosError::None) return fail(regs, from.error);
      if (!from.exists) return fail(regs, DosError::FileNotFound);
      Location to = locate(regs.es, regs.di);
      if (to.error == DosError::FileNotFound) to.error = DosError::PathNotFound;
      if (to.error != DosError::None) return fail(regs, to.error);
      if (from.isFolder || to.isFolder || from.installedOnly || to.exists || deviceName(from.dosName) != DeviceName::None ||
          deviceName(to.dosName) != DeviceName::None) {
        return fail(regs, DosError::AccessDenied);
      }
      DosError e = folder_.makeWriteFolder(to);
      if (e == DosError::None) e = renameHostFile(from.hostPath, to.writePath);
      if (e != DosError::None) return fail(regs, e);
      return;
    }
    default: {  // 44h IOCTL: only 00h, get device information
      if (regs.al() != 0) return fail(regs, DosError::InvalidFunction);
      if (files_.kind(regs.bx) == FileTable::Kind::Closed) return fail(regs, DosError::InvalidHandle);
      regs.dx = files_.deviceInfo(regs.bx);
      regs.ax = regs.dx;
      return;
    }
  }
}

bool Dos::openDevice(Registers& regs, const Location& loc) {
  const DeviceName device = deviceName(loc.dosName);
  if (device == DeviceName::None) return false;
  const auto opened = files_.openDevice(device == DeviceName::Console ? FileTable::Kind::Console : FileTable::Kind::Null);
  if (opened.error != DosError::None) {
    fail(regs, opened.error);
  } else {
    regs.ax = opened.handle;
  }
  return true;
}

void Dos::readHandle(Registers& regs) {
  if (files_.kind(regs.bx) == FileTable::Kind::Console) {
    // The console line waits for keys, and interrupts run meanwhile: it has a buffer of its own.
    std::vector<uint8_t> buffer(regs.cx);
    const uint32_t count = readConsoleLine(buffer);
    machine_.memory().copyIn(FarPtr{regs.ds, regs.dx}.linear(), std::span(buffer).first(count));
    regs.ax = static_cast<uint16_t>(count);
    return;
  }
  const std::span<uint8_t> buffer = transferBuffer(regs.cx);
  const auto t = files_.read(regs.bx, buffer);
  if (t.error != DosError::None) return fail(regs, t.error);
  machine_.memory().copyIn(FarPtr{regs.ds, regs.dx}.linear(), buffer.first(t.count));
  regs.ax = static_cast<uint16_t>(t.count);
}

void Dos::writeHandle(Registers& regs) {
  if (files_.kind(regs.bx) == FileTable::Kind::Console) {
    std::vector<uint8_t> buffer(regs.cx);
    machine_.memory().copyOut(FarPtr{regs.ds, regs.dx}.linear(), buffer);
    writeConsole(buffer);
    regs.ax = regs.cx;
    return;
  }
  const std::span<uint8_t> buffer = transferBuffer(regs.cx);
  machine_.memory().copyOut(FarPtr{regs.ds, regs.dx}.linear(), buffer);
  const auto t = files_.write(regs.bx, buffer);
  if (t.error != DosError::None) return fail(regs, t.error);
  regs.ax = static_cast<uint16_t>(t.count);
}

std::span<uint8_t> Dos::transferBuffer(uint16_t size) {
  // Kept between calls: a program reads and writes its files in many small
  // pieces, and a host allocation for each cost more than the transfer.
  if (transfer_.size() < size) transfer_.resize(size);
  return std::span(transfer_).first(size);
}

uint32_t Dos::readConsoleLine(std::span<uint8_t> into) {
  // The console gives whole lines, typed with echo through the keyboard
  // BIOS; a line ends with CR LF. A Ctrl+Break word (0000h) ends the input.
  if (pendingInput_.empty()) {
    std::vector<uint8_t> line;
    for (;;) {
      pc::Registers key;
      key.ax = 0x0000;
      machine_.interrupt(0x16, key);
      const uint8_t c = key.al();
      if (key.ax == 0) break;
      if (c == '\r') {
        line.push_back('\r');
        line.push_back('\n');
        const uint8_t crlf[] = {'\r', '\n'};
        writeConsole(crlf);
        break;
      }
      if (c == 8) {
        if (!line.empty()) {
          line.pop_back();
          const uint8_t erase[] = {8, ' ', 8};
          writeConsole(erase);
        }
        continue;
      }
      if (c == 0 || line.size() >= 127) continue;  // extended keys, or the line is full
      line.push_back(c);
      writeConsole(std::span(&c, 1));
    }
    pendingInput_ = std::move(line);
  }
  const size_t n = std::min(into.size(), pendingInput_.size());
  std::copy_n(pendingInput_.begin(), n, into.begin());
  pendingInput_.erase(pendingInput_.begin(), pendingInput_.begin() + static_cast<std::ptrdiff_t>(n));
  return static_cast<uint32_t>(n);
}

}  // namespace kv9::dos
