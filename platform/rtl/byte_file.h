#pragma once
// Files of bytes (record size 1) over INT 21h: reset, rewrite, block reads
// and writes that return their counts, seek, size, position, close.
// Every operation returns what it reads or knows; a failure stops the
// program with the DOS error code, or, with IoCheck::Report, is left in
// ioResult() for the caller.

#include <cstdint>
#include "platform/rtl/source_location.h"
#include <span>
#include <string>
#include <string_view>

#include "platform/machine/types.h"
#include "platform/rtl/io_check.h"

namespace kv9::rtl {

enum class OpenMode : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

class ByteFile {
  using Where = SourceLocation;

 public:
  ByteFile() = default;
  ~ByteFile();
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;

  void assign(std::string_view name) { name_ = name; }
  void checks(IoCheck check) { check_ = check; }
  // The last error code (0 for none); reading it clears it.
  uint16_t ioResult();
  bool isOpen() const { return handle_ >= 0; }

  uint16_t reset(OpenMode mode = OpenMode::Read, Where where = Where::current());
  uint16_t rewrite(Where where = Where::current());
  uint16_t close(Where where = Where::current());

  // Up to into.size() bytes; fewer at the end of the file.
  uint32_t blockRead(std::span<uint8_t> into, Where where = Where::current());
  // Into conventional memory at a real address (a heap block).
  uint32_t blockRead(pc::FarPtr into, uint32_t count, Where where = Where::current());
  // Exactly into.size() bytes: a short read is a disk read error (100).
  void blockReadExact(std::span<uint8_t> into, Where where = Where::current());
  uint32_t blockWrite(std::span<const uint8_t> from, Where where = Where::current());
  // Exactly from.size() bytes: a short write (a full disk) is error 101.
  void blockWriteExact(std::span<const uint8_t> from, Where where = Where::current());

  uint16_t seek(uint32_t position, Where where = Where::current());
  uint32_t fileSize(Where where = Where::current());
  uint32_t filePos(Where where = Where::current());

 private:
  bool fail(uint16_t code, std::string_view what, Where where);
  bool requireOpen(std::string_view what, Where where);

  std::string name_;
  int handle_ = -1;
  IoCheck check_ = IoCheck::Stop;
  uint16_t error_ = 0;
};

}  // namespace kv9::rtl
