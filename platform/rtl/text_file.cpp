/*
 * Reads and writes text files through DOS handles and one buffer that serves both directions. For
 * input, pos_ to end_ is the unread part; readLine() and eof() look at it through peek(), which
 * has fill() fetch the next block when it is used up. For output, end_ counts the bytes waiting
 * for flush(). A file must be opened before any transfer, and its mode decides which direction is
 * allowed. Errors pass through fail(), which stores the code and then stops the program or lets
 * the method return it.
 */
#include "platform/rtl/text_file.h"

#include <algorithm>

#include "platform/rtl/dos_io.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/runtime.h"

namespace kv9::rtl {
namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kCtrlZ = 0x1A;
constexpr uint16_t kStandardInput = 0;
constexpr uint16_t kStandardOutput = 1;

}  // namespace

TextFile::~TextFile() {
  // Without a running runtime there is no DOS to write through.
  if (mode_ == Mode::Closed || !Runtime::running()) return;
  try {
    // What is still buffered is written, as at a normal close.
    checks(IoCheck::Report);
    // Report is set beforehand so that a failed write is stored and does not become an error stop
    // inside a destructor.
    close();
  } catch (...) {
    // The machine is going away (switched off): nothing left to write to.
  }
}

uint16_t TextFile::ioResult() {
  const uint16_t e = error_;
  error_ = 0;
  return e;
}

// True means a real error, so callers can return at once. A code of 0 leaves an earlier error in
// place, which therefore lasts until ioResult() fetches it or a newer one replaces it.
bool TextFile::fail(uint16_t code, std::string_view what, Where where) {
  if (code == 0) return false;
  error_ = code;
  if (check_ == IoCheck::Stop) runErrorAt(code, locationOf(where, std::string(what) + " " + name_));
  return true;
}

uint16_t TextFile::reset(Where where) {
  if (mode_ != Mode::Closed) close(where);
  pos_ = end_ = 0;
  atPhysicalEnd_ = false;
  if (name_.empty()) {
    handle_ = kStandardInput;
    standardHandle_ = true;
    mode_ = Mode::Input;
    return 0;
  }
  const io::Result r = io::open(name_, 0);
  if (fail(r.error, "Reset", where)) return r.error;
  handle_ = static_cast<int>(r.value);
  standardHandle_ = false;
  mode_ = Mode::Input;
  return 0;
}

uint16_t TextFile::rewrite(Where where) { return openOutput(false, where); }
uint16_t TextFile::append(Where where) { return openOutput(true, where); }

uint16_t TextFile::openOutput(bool appending, Where where) {
  if (mode_ != Mode::Closed) close(where);
  pos_ = end_ = 0;
  if (name_.empty()) {
    handle_ = kStandardOutput;
    standardHandle_ = true;
    mode_ = Mode::Output;
    return 0;
  }
  const char* what = appending ? "Append" : "Rewrite";
  const io::Result r = appending ? io::open(name_, 2) : io::create(name_);
  if (fail(r.error, what, where)) return r.error;
  const auto h = static_cast<uint16_t>(r.value);
  if (appending) {
    // Writing goes on at the file's Ctrl+Z, if its last block holds one.
    const io::Result size = io::seek(h, 2, 0);
    uint32_t at = size.value;
    if (!size.error && size.value > 0) {
      // Only the last block is searched. In a file of 300 bytes, n is 128 and the read starts at
      // 172; a Ctrl+Z at index 10 gives offset 182.
      const uint32_t n = std::min<uint32_t>(size.value, kBufferSize);
      io::seek(h, 0, static_cast<int32_t>(size.value - n));
      // The buffer is only scratch space here: end_ stays 0, so none of these bytes are written
      // later.
      const io::Result got = io::read(h, std::span(buffer_).first(n));
      for (uint32_t i = 0; i < got.value; ++i) {
        if (buffer_[i] == kCtrlZ) {
          at = size.value - n + i;
          break;
        }
      }
    }
    // The file is cut at that offset, since a Ctrl+Z left in front of the new text would hide it
    // from readers.
    const io::Result moved = io::seek(h, 0, static_cast<int32_t>(at));
    const io::Result cut = moved.error ? moved : io::truncate(h);
    if (size.error || cut.error) {
      // The handle is not in handle_ yet and the mode is still Closed, so close() could not
      // release it later.
      io::close(h);
      const uint16_t e = size.error ? size.error : cut.error;
      fail(e, what, where);
      return e;
    }
  }
  handle_ = h;
  standardHandle_ = false;
  mode_ = Mode::Output;
  return 0;
}

uint16_t TextFile::flush(Where where) {
  if (mode_ != Mode::Output || end_ == 0) return 0;
  const size_t n = end_;
  // Emptied before the write, so that a close() after a failure does not send the same bytes
  // again.
  end_ = 0;
  const io::Result r = io::write(static_cast<uint16_t>(handle_), std::span(buffer_).first(n));
  if (fail(r.error, "Write", where)) return r.error;
  // DOS reports a full disk as a short count without an error code: 100 of 128 bytes written must
  // become an error here.
  if (r.value < n && fail(kDiskWriteError, "Write", where)) return kDiskWriteError;
  return 0;
}

uint16_t TextFile::close(Where where) {
  if (mode_ == Mode::Closed) {
    fail(kFileNotOpen, "Close", where);
    return kFileNotOpen;
  }
  // The file is closed whatever the flush gave, so that an error stop
  // leaves no handle behind.
  uint16_t result = 0;
  if (mode_ == Mode::Output) {
    const IoCheck saved = check_;
    check_ = IoCheck::Report;
    result = flush(where);
    check_ = saved;
  }
  mode_ = Mode::Closed;
  if (!standardHandle_) {
    const io::Result r = io::close(static_cast<uint16_t>(handle_));
    // An error from the flush came first and is kept over one from closing.
    if (result == 0) result = r.error;
  }
  handle_ = -1;
  fail(result, "Close", where);
  return result;
}

bool TextFile::fill(Where where) {
  if (atPhysicalEnd_) return false;
  const io::Result r = io::read(static_cast<uint16_t>(handle_), buffer_);
  pos_ = 0;
  end_ = r.value;
  if (fail(r.error, "Read", where)) {
    // After an error no further read is tried, just as at the end.
    atPhysicalEnd_ = true;
    return false;
  }
  if (end_ == 0) atPhysicalEnd_ = true;
  return end_ > 0;
}

// The position does not move, so a Ctrl+Z is never consumed: later calls meet it again and the
// file stays ended, whatever follows it.
int TextFile::peek(Where where) {
  if (pos_ >= end_ && !fill(where)) return -1;
  const uint8_t c = buffer_[pos_];
  return c == kCtrlZ ? -1 : c;
}

String TextFile::readLine(Where where) {
  String line;
  if (mode_ != Mode::Input) {
    fail(mode_ == Mode::Closed ? kFileNotOpen : kFileNotOpenForInput, "ReadLn", where);
    return line;
  }
  for (;;) {
    const int c = peek(where);
    if (c < 0) break;
    ++pos_;
    if (c == kCr) {
      // This peek may refill the buffer, so the pair is also recognised when the CR was the last
      // byte of one block and the LF is the first of the next.
      if (peek(where) == kLf) ++pos_;
      break;
    }
    line += static_cast<char>(c);  // past 255 characters the rest is skipped
  }
  return line;
}

bool TextFile::eof(Where where) {
  if (mode_ != Mode::Input) {
    fail(mode_ == Mode::Closed ? kFileNotOpen : kFileNotOpenForInput, "Eof", where);
    return true;
  }
  return peek(where) < 0;
}

uint16_t TextFile::write(std::string_view text, Where where) {
  if (mode_ != Mode::Output) {
    const uint16_t e = mode_ == Mode::Closed ? kFileNotOpen : kFileNotOpenForOutput;
    fail(e, "Write", where);
    return e;
  }
  // Into the buffer as much as fits at a time; a full buffer is written out
  // before the next byte, as byte by byte.
  while (!text.empty()) {
    if (end_ == buffer_.size()) {
      if (const uint16_t e = flush(where)) return e;
    }
    // With 120 bytes waiting and 20 to add, 8 are copied, the full buffer is flushed, and the
    // other 12 follow.
    const size_t n = std::min(text.size(), buffer_.size() - end_);
    std::copy_n(reinterpret_cast<const uint8_t*>(text.data()), n, buffer_.begin() + static_cast<std::ptrdiff_t>(end_));
    end_ += n;
    text.remove_prefix(n);
  }
  // The console shows at once what is written to it.
  return standardHandle_ ? flush(where) : 0;
}

uint16_t TextFile::writeLine(std::string_view text, Where where) {
  if (const uint16_t e = write(text, where)) return e;
  return write("\r\n", where);
}

}  // namespace kv9::rtl
