#pragma once
// GIF's variable-length LZW: codes packed least-significant bit first into
// the image's data sub-blocks, a code table of up to 4096 strings, clear and
// end codes after the 2^n literal codes of the minimum code size n.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kv9::intro::pictures {

// The codes of an image's data sub-blocks (a length byte, then that many
// bytes; length 0 ends them), read from `position` of the file. The data
// also end where the file ends.
class CodeReader {
 public:
  CodeReader(std::span<const uint8_t> file, size_t position) : file_(file), position_(position) {}
  // The next code of `bits` bits (at most 12); nullopt once the data end.
  std::optional<uint16_t> next(unsigned bits);

 private:
  bool nextByte(uint8_t& byte);

  std::span<const uint8_t> file_;
  size_t position_;
  size_t blockLeft_ = 0;  // bytes left in the current sub-block
  bool ended_ = false;
  uint32_t bits_ = 0;     // bits read ahead, the next code's lowest first
  unsigned bitCount_ = 0;
};

// Decodes the codes into pixels, each handed to `put` in order; `put`
// returns false when no more pixels are wanted. Decoding ends at the end
// code, when the data end, or at a code the table does not hold yet.
// minimumCodeSize is 2-8.
void DecodeLzw(CodeReader& codes, unsigned minimumCodeSize, const std::function<bool(uint8_t)>& put);

}  // namespace kv9::intro::pictures
