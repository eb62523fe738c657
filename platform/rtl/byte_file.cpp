/*
 * Drives one DOS file handle through the io calls and turns their error codes into a stopped
 * program or a stored code. An operation that needs an open file passes requireOpen first, then
 * hands its result to fail. The code in error_ stays until ioResult takes it; a later success does
 * not clear it, so with IoCheck::Report the caller should collect it after each operation.
 */
#include "platform/rtl/byte_file.h"

#include "platform/rtl/dos_io.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/runtime.h"

namespace kv9::rtl {

ByteFile::~ByteFile() {
  // A file left open is closed quietly; a destructor cannot stop the program.
  if (handle_ < 0 || !Runtime::running()) return;
  try {
    io::close(static_cast<uint16_t>(handle_));
  } catch (...) {
    // The machine is going away (switched off): nothing left to close on.
  }
}

uint16_t ByteFile::ioResult() {
  const uint16_t e = error_;
  error_ = 0;
  return e;
}

// Tells whether code was an error, so that callers can test and leave in one step. The code is
// stored before the check mode is looked at, so ioResult has it in either mode.
bool ByteFile::fail(uint16_t code, std::string_view what, Where where) {
  if (code == 0) return false;
  error_ = code;
  if (check_ == IoCheck::Stop) runErrorAt(code, locationOf(where, std::string(what) + " " + name_));
  return true;
}

bool ByteFile::requireOpen(std::string_view what, Where where) {
  return handle_ >= 0 || !fail(kFileNotOpen, what, where);
}

uint16_t ByteFile::reset(OpenMode mode, Where where) {
  // Closing first keeps the old DOS handle from being lost when handle_ is overwritten.
  if (handle_ >= 0) close(where);
  const io::Result r = io::open(name_, static_cast<uint8_t>(mode));
  if (fail(r.error, "Reset", where)) return r.error;
  handle_ = static_cast<int>(r.value);
  return 0;
}

uint16_t ByteFile::rewrite(Where where) {
  if (handle_ >= 0) close(where);
  const io::Result r = io::create(name_);
  if (fail(r.error, "Rewrite", where)) return r.error;
  handle_ = static_cast<int>(r.value);
  return 0;
}

uint16_t ByteFile::close(Where where) {
  if (!requireOpen("Close", where)) return kFileNotOpen;
  const io::Result r = io::close(static_cast<uint16_t>(handle_));
  // The handle is given up before the error is looked at, so a failed close still leaves the
  // object closed and the destructor does not try again.
  handle_ = -1;
  fail(r.error, "Close", where);
  return r.error;
}

uint32_t ByteFile::blockRead(std::span<uint8_t> into, Where where) {
  if (!requireOpen("BlockRead", where)) return 0;
  const io::Result r = io::read(static_cast<uint16_t>(handle_), into);
  fail(r.error, "BlockRead", where);
  // After an error this is still the count of bytes that arrived before it.
  return r.value;
}

uint32_t ByteFile::blockRead(pc::FarPtr into, uint32_t count, Where where) {
  const uint32_t at = into.linear();
  // The count is cut at the end of conventional memory: 100h bytes asked for at 9FFF0h become 10h.
  // An address beyond it gives an empty span, and nothing is read.
  const uint32_t room = at < pc::Memory::kConventionalSize ? pc::Memory::kConventionalSize - at : 0;
  auto memory = Runtime::current().machine().memory().conventional();
  return blockRead(memory.subspan(std::min(at, pc::Memory::kConventionalSize), std::min(count, room)), where);
}

void ByteFile::blockReadExact(std::span<uint8_t> into, Where where) {
  const uint32_t got = blockRead(into, where);
  // A failed read has already set its own code, which must not be replaced by the short-read one.
  if (error_ == 0 && got < into.size()) fail(kDiskReadError, "BlockRead", where);
}

uint32_t ByteFile::blockWrite(std::span<const uint8_t> from, Where where) {
  if (!requireOpen("BlockWrite", where)) return 0;
  const io::Result r = io::write(static_cast<uint16_t>(handle_), from);
  fail(r.error, "BlockWrite", where);
  return r.value;
}

void ByteFile::blockWriteExact(std::span<const uint8_t> from, Where where) {
  const uint32_t put = blockWrite(from, where);
  if (error_ == 0 && put < from.size()) fail(kDiskWriteError, "BlockWrite", where);
}

uint16_t ByteFile::seek(uint32_t position, Where where) {
  if (!requireOpen("Seek", where)) return kFileNotOpen;
  const io::Result r = io::seek(static_cast<uint16_t>(handle_), 0, static_cast<int32_t>(position));
  fail(r.error, "Seek", where);
  return r.error;
}

uint32_t ByteFile::fileSize(Where where) {
  if (!requireOpen("FileSize", where)) return 0;
  const uint16_t h = static_cast<uint16_t>(handle_);
  // Three seeks: note the position, go to the end, whose offset is the size, and return. At
  // position 100 of a 5000-byte file they yield 100, 5000 and 100, so the next read carries on
  // undisturbed.
  const io::Result here = io::seek(h, 1, 0);
  if (fail(here.error, "FileSize", where)) return 0;
  const io::Result end = io::seek(h, 2, 0);
  if (fail(end.error, "FileSize", where)) return 0;
  const io::Result back = io::seek(h, 0, static_cast<int32_t>(here.value));
  if (fail(back.error, "FileSize", where)) return 0;
  return end.value;
}

uint32_t ByteFile::filePos(Where where) {
  if (!requireOpen("FilePos", where)) return 0;
  const io::Result r = io::seek(static_cast<uint16_t>(handle_), 1, 0);
  fail(r.error, "FilePos", where);
  return r.value;
}

}  // namespace kv9::rtl
