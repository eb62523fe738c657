#pragma once
// Text files over INT 21h with DOS line rules: a line ends at CR, and an LF
// right after it goes with it; Ctrl+Z or the physical end ends the file; a
// line is read up to 255 characters and the rest of it skipped; reading at
// the end gives empty lines. Lines are written with CR LF. An empty name is
// the standard input (reset) or output (rewrite, append). Failures stop the
// program or, with IoCheck::Report, are left in ioResult().

#include <array>
#include <cstdint>
#include "platform/rtl/source_location.h"
#include <string>
#include <string_view>

#include "platform/rtl/io_check.h"
#include "platform/rtl/short_string.h"

namespace kv9::rtl {

class TextFile {
  using Where = SourceLocation;

 public:
  static constexpr size_t kBufferSize = 128;

  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void assign(std::string_view name) { name_ = name; }
  void checks(IoCheck check) { check_ = check; }
  uint16_t ioResult();
  bool isOpen() const { return mode_ != Mode::Closed; }

  uint16_t reset(Where where = Where::current());
  uint16_t rewrite(Where where = Where::current());
  uint16_t append(Where where = Where::current());
  uint16_t close(Where where = Where::current());

  // The next line (ReadLn into a string): cut to 255 characters.
  String readLine(Where where = Where::current());
  // At the end: no characters left before the physical end or a Ctrl+Z.
  bool eof(Where where = Where::current());

  uint16_t write(std::string_view text, Where where = Where::current());
  uint16_t writeLine(std::string_view text = {}, Where where = Where::current());

 private:
  enum class Mode : uint8_t { Closed, Input, Output };

  bool fail(uint16_t code, std::string_view what, Where where);
  bool fill(Where where);          // more input; false at the physical end
  int peek(Where where);           // the next byte, -1 at the end of the file
  uint16_t flush(Where where);
  uint16_t openOutput(bool appending, Where where);

  std::string name_;
  int handle_ = -1;
  bool standardHandle_ = false;  // the console: not closed, output not buffered
  Mode mode_ = Mode::Closed;
  IoCheck check_ = IoCheck::Stop;
  uint16_t error_ = 0;
  std::array<uint8_t, kBufferSize> buffer_{};
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atPhysicalEnd_ = false;
};

}  // namespace kv9::rtl
