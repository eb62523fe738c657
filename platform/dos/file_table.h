#pragma once
// A process's file handles (up to 20, as in the PSP's handle table): 0-2
// the console, 3-4 the auxiliary and printer devices (they swallow output
// and read nothing), the rest host files. Host errors become DOS codes.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos/dos_error.h"

namespace kv9::dos {

enum class OpenAccess : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

class FileTable {
 public:
  static constexpr uint16_t kHandles = 20;
  enum class Kind : uint8_t { Closed, Console, Null, File };

  FileTable();
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  struct Opened {
    DosError error = DosError::None;
    uint16_t handle = 0;
  };
  struct Transfer {
    DosError error = DosError::None;
    uint32_t count = 0;
  };
  struct Position {
    DosError error = DosError::None;
    uint32_t position = 0;
  };

  Opened open(const std::string& hostPath, OpenAccess access);
  // Creates or truncates; a read-only attribute makes the new file read-only.
  Opened create(const std::string& hostPath, bool readOnly);
  // A handle on a character device (CON, NUL and the like).
  Opened openDevice(Kind kind);
  DosError close(uint16_t handle);

  Kind kind(uint16_t handle) const;
  // Reads and writes host files and the null devices (not the console).
  Transfer read(uint16_t handle, std::span<uint8_t> into);
  // An empty write cuts the file at the current position, as DOS does.
  Transfer write(uint16_t handle, std::span<const uint8_t> from);
  // whence 0: from the start, 1: from the position, 2: from the end.
  Position seek(uint16_t handle, uint8_t whence, int32_t offset);
  // IOCTL 00h: the device information word.
  uint16_t deviceInfo(uint16_t handle) const;

 private:
  struct Entry {
    Kind kind = Kind::Closed;
    int fd = -1;
    OpenAccess access = OpenAccess::Read;
    bool written = false;
  };
  Opened place(int fd, OpenAccess access);

  std::array<Entry, kHandles> entries_{};
};

// Deleting and the attributes of host files seen through DOS: a file without
// its owner's write permission is read-only (attribute 01h), also for root.
DosError deleteHostFile(const std::string& hostPath);
// Renaming (or moving within drive C:) a host file; DOS refuses when the new
// name exists.
DosError renameHostFile(const std::string& fromPath, const std::string& toPath);
// Copies a host file with its permissions (the writable layer's copy of an
// installed file, made before it is opened for writing); DOS refuses when
// the original is read-only.
DosError copyHostFile(const std::string& fromPath, const std::string& toPath);
struct Attributes {
  DosError error = DosError::None;
  uint16_t value = 0;  // 01h read-only, 10h folder, 20h archive
};
Attributes hostAttributes(const std::string& hostPath);
DosError setHostAttributes(const std::string& hostPath, uint16_t value);

}  // namespace kv9::dos
