/*
 * Maps DOS handle numbers to host file descriptors and carries out the DOS file calls on them
 * through POSIX. A handle is an index into one fixed table: opening takes the lowest closed slot,
 * and reading, writing, seeking and closing check the slot's kind before they touch a descriptor.
 * The functions at the end work on host paths alone, without the table. Read-only is judged by the
 * owner's write bit, not by what the host would let the process do.
 */
#include "platform/dos/file_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

namespace kv9::dos {
namespace {

// Pass errno on at once, before another call can overwrite it. Several host errors share a DOS
// code: a symbolic link loop, for one, counts as a bad path.
DosError fromErrno(int err) {
  switch (err) {
    case ENOENT: return DosError::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST: return DosError::AccessDenied;
    case EMFILE:
    case ENFILE: return DosError::TooManyOpenFiles;
    default: return DosError::GeneralFailure;
  }
}

// The defaults stand for a path that stat could not reach. It then counts as writable, so exists
// has to be tested as well.
struct HostStat {
  bool exists = false;
  bool folder = false;
  bool writable = true;
};

// Follows symbolic links, and takes any failure of stat, not just a missing file, as "does not
// exist".
HostStat statHost(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return HostStat{true, S_ISDIR(st.st_mode), (st.st_mode & S_IWUSR) != 0};
}

}  // namespace

FileTable::FileTable() {
  // With 0 to 4 taken, the first file opened gets handle 5. A program that closes handle 1 and
  // then opens a file gets 1 again, which is how DOS programs redirect their output.
  for (uint16_t h = 0; h < 3; ++h) entries_[h].kind = Kind::Console;
  entries_[3].kind = Kind::Null;
  entries_[4].kind = Kind::Null;
  for (uint16_t h = 0; h < 5; ++h) entries_[h].access = OpenAccess::ReadWrite;
}

FileTable::~FileTable() {
  for (Entry& e : entries_) {
    // Only file entries own a descriptor; the devices keep -1.
    if (e.kind == Kind::File) ::close(e.fd);
  }
}

// Takes over the descriptor: it goes into the table or, when all the slots are in use, is closed
// here, so the caller must not close it after a failure.
FileTable::Opened FileTable::place(int fd, OpenAccess access) {
  for (uint16_t h = 0; h < kHandles; ++h) {
    if (entries_[h].kind == Kind::Closed) {
      entries_[h] = Entry{Kind::File, fd, access, false};
      return Opened{DosError::None, h};
    }
  }
  ::close(fd);
  return Opened{DosError::TooManyOpenFiles};
}

// A device needs no host descriptor, so nothing has to be undone when the table is full.
FileTable::Opened FileTable::openDevice(Kind kind) {
  for (uint16_t h = 0; h < kHandles; ++h) {
    if (entries_[h].kind == Kind::Closed) {
      entries_[h] = Entry{kind, -1, OpenAccess::ReadWrite, false};
      return Opened{DosError::None, h};
    }
  }
  return Opened{DosError::TooManyOpenFiles};
}

FileTable::Opened FileTable::open(const std::string& hostPath, OpenAccess access) {
  const HostStat st = statHost(hostPath);
  // The host alone would not refuse these cases: it opens a folder for reading without an error,
  // and root may write a file of mode 0444.
  if (!st.exists) return Opened{DosError::FileNotFound};
  if (st.folder) return Opened{DosError::AccessDenied};
  if (access != OpenAccess::Read && !st.writable) return Opened{DosError::AccessDenied};
  const int flags = access == OpenAccess::Read ? O_RDONLY : access == OpenAccess::Write ? O_WRONLY : O_RDWR;
  const int fd = ::open(hostPath.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return Opened{fromErrno(errno)};
  return place(fd, access);
}

FileTable::Opened FileTable::create(const std::string& hostPath, bool readOnly) {
  const HostStat st = statHost(hostPath);
  if (st.exists && (st.folder || !st.writable)) return Opened{DosError::AccessDenied};
  // The mode counts only when the file is new; truncating an existing one keeps its permissions.
  // Even with 0444 the descriptor opened here can be written, since the mode is checked at later
  // opens.
  const mode_t mode = readOnly ? 0444 : 0666;
  const int fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return Opened{fromErrno(errno)};
  return place(fd, OpenAccess::ReadWrite);
}

DosError FileTable::close(uint16_t handle) {
  if (handle >= kHandles || entries_[handle].kind == Kind::Closed) return DosError::InvalidHandle;
  Entry& e = entries_[handle];
  DosError result = DosError::None;
  if (e.kind == Kind::File && ::close(e.fd) != 0) result = fromErrno(errno);
  // The slot is freed even when the host reports an error, because Linux has given up the
  // descriptor by then and a second close could hit another file that got the same number.
  e = Entry{};
  return result;
}

FileTable::Kind FileTable::kind(uint16_t handle) const {
  return handle < kHandles ? entries_[handle].kind : Kind::Closed;
}

FileTable::Transfer FileTable::read(uint16_t handle, std::span<uint8_t> into) {
  if (kind(handle) == Kind::Null) return Transfer{};
  if (kind(handle) != Kind::File) return Transfer{DosError::InvalidHandle};
  Entry& e = entries_[handle];
  if (e.access == OpenAccess::Write) return Transfer{DosError::AccessDenied};
  size_t done = 0;
  // The host may deliver less than was asked for, so the loop goes on until the buffer is full or
  // the file ends. At the end of the file the result is a short count, or 0, without an error.
  while (done < into.size()) {
    const ssize_t n = ::read(e.fd, into.data() + done, into.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Transfer{errno == EIO ? DosError::ReadFault : fromErrno(errno), static_cast<uint32_t>(done)};
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return Transfer{DosError::None, static_cast<uint32_t>(done)};
}

FileTable::Transfer FileTable::write(uint16_t handle, std::span<const uint8_t> from) {
  if (kind(handle) == Kind::Null) return Transfer{DosError::None, static_cast<uint32_t>(from.size())};
  if (kind(handle) != Kind::File) return Transfer{DosError::InvalidHandle};
  Entry& e = entries_[handle];
  if (e.access == OpenAccess::Read) return Transfer{DosError::AccessDenied};
  // Set before the write is tried and kept until the handle is closed; deviceInfo reports it.
  e.written = true;
  if (from.empty()) {
    const off_t at = lseek(e.fd, 0, SEEK_CUR);
    // With the position at 100, a file of 500 bytes is cut to 100. A position past the end makes
    // the file longer instead, filled with zeros.
    if (at < 0 || ftruncate(e.fd, at) != 0) return Transfer{fromErrno(errno)};
    return Transfer{};
  }
  size_t done = 0;
  while (done < from.size()) {
    const ssize_t n = ::write(e.fd, from.data() + done, from.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A full disk is a short write, not an error: the caller sees the count.
    if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;
    if (n < 0) return Transfer{errno == EIO ? DosError::WriteFault : fromErrno(errno), static_cast<uint32_t>(done)};
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return Transfer{DosError::None, static_cast<uint32_t>(done)};
}

FileTable::Position FileTable::seek(uint16_t handle, uint8_t whence, int32_t offset) {
  const Kind k = kind(handle);
  // Devices accept any seek, even an unknown whence, and report position 0.
  if (k == Kind::Console || k == Kind::Null) return Position{};
  if (k != Kind::File) return Position{DosError::InvalidHandle};
  if (whence > 2) return Position{DosError::InvalidFunction};
  const int fd = entries_[handle].fd;
  int64_t base = 0;
  if (whence == 1) base = lseek(fd, 0, SEEK_CUR);
  if (whence == 2) {
    struct stat st {};
    // The size comes from fstat, not from a seek to the end, so the file pointer stays where it
    // was if the target is refused below.
    base = fstat(fd, &st) == 0 ? st.st_size : -1;
  }
  if (base < 0) return Position{fromErrno(errno)};
  // From the start the offset is unsigned (CX:DX); the file pointer is 32 bits.
  const int64_t target = whence == 0 ? int64_t{static_cast<uint32_t>(offset)} : base + offset;
  // An offset of -1 from the start is 4294967295 and is refused, while from position 10 it gives
  // 9. A target past the end of the file is accepted.
  if (target < 0 || target > std::numeric_limits<int32_t>::max()) return Position{DosError::SeekError};
  if (lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0) return Position{fromErrno(errno)};
  return Position{DosError::None, static_cast<uint32_t>(target)};
}

uint16_t FileTable::deviceInfo(uint16_t handle) const {
  switch (kind(handle)) {
    case Kind::Console: return 0x80D3;  // character device: console input and output
    case Kind::Null: return 0x8084;     // character device: null
    // The low bits hold the drive number, 2 for C:. Bit 40h means not written yet, so the word is
    // 0042h after opening and 0002h after the first write.
    case Kind::File: return static_cast<uint16_t>(2 | (entries_[handle].written ? 0 : 0x40));  // drive C:
    case Kind::Closed: break;
  }
  return 0;
}

DosError deleteHostFile(const std::string& hostPath) {
  const HostStat st = statHost(hostPath);
  if (!st.exists) return DosError::FileNotFound;
  // On the host, unlink asks for write permission on the folder, not on the file, so a read-only
  // file has to be refused here.
  if (st.folder || !st.writable) return DosError::AccessDenied;
  return unlink(hostPath.c_str()) == 0 ? DosError::None : fromErrno(errno);
}

DosError renameHostFile(const std::string& fromPath, const std::string& toPath) {
  const HostStat from = statHost(fromPath);
  if (!from.exists) return DosError::FileNotFound;
  // The host's rename would silently replace an existing file, hence the test before it.
  if (from.folder || statHost(toPath).exists) return DosError::AccessDenied;
  return ::rename(fromPath.c_str(), toPath.c_str()) == 0 ? DosError::None : fromErrno(errno);
}

DosError copyHostFile(const std::string& fromPath, const std::string& toPath) {
  const HostStat from = statHost(fromPath);
  if (!from.exists) return DosError::FileNotFound;
  if (from.folder || !from.writable || statHost(toPath).exists) return DosError::AccessDenied;
  const int in = ::open(fromPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fromErrno(errno);
  struct stat st {};
  fstat(in, &st);
  // O_EXCL makes the open fail if the target has appeared since the test above; EEXIST then
  // becomes AccessDenied, the same answer as the test gives.
  const int out = ::open(toPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    const DosError e = fromErrno(errno);
    ::close(in);
    return e;
  }
  DosError result = DosError::None;
  uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = DosError::ReadFault;
      break;
    }
    if (n == 0) break;
    ssize_t done = 0;
    // A write may take only part of the buffer; the loop goes on behind what was taken. If it
    // stops early, done stays below n and the copy has failed.
    while (done < n) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += w;
    }
    if (done < n) {
      result = DosError::WriteFault;
      break;
    }
  }
  ::close(in);
  // Some hosts report a failed write only at close, so this result counts too, but it doesn't
  // replace an earlier error.
  if (::close(out) != 0 && result == DosError::None) result = DosError::WriteFault;
  // A half copy would hide the installed file: it goes again.
  if (result != DosError::None) unlink(toPath.c_str());
  return result;
}

Attributes hostAttributes(const std::string& hostPath) {
  const HostStat st = statHost(hostPath);
  if (!st.exists) return Attributes{DosError::FileNotFound};
  if (st.folder) return Attributes{DosError::None, 0x10};
  // Files always carry the archive bit: 20h when writable, 21h when read-only.
  return Attributes{DosError::None, static_cast<uint16_t>(0x20 | (st.writable ? 0 : 0x01))};
}

DosError setHostAttributes(const std::string& hostPath, uint16_t value) {
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0) return DosError::FileNotFound;
  // The folder bit (10h) and bit 08h cannot be given to a file, and a folder's attributes cannot
  // be changed.
  if (S_ISDIR(st.st_mode) || (value & 0x18) != 0) return DosError::AccessDenied;
  mode_t mode = st.st_mode & 07777;
  // Read-only removes the write permission of everyone, while clearing it gives back only the
  // owner's: 0664 becomes 0444, and then 0644. Other attribute bits are accepted without being
  // stored.
  mode = (value & 0x01) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  return chmod(hostPath.c_str(), mode) == 0 ? DosError::None : fromErrno(errno);
}

}  // namespace kv9::dos
