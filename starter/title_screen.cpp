#include "starter/title_screen.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/pc.h"
#include "platform/rtl/byte_file.h"
#include "starter/messages.h"

namespace kv9::starter {
namespace {

constexpr uint32_t kHeaderSize = 7;
// The colour text screen: B800:0000 to B800:7FFF.
constexpr uint16_t kTextSegment = 0xB800;
constexpr uint32_t kTextStart = uint32_t{kTextSegment} << 4;
constexpr uint32_t kTextSize = 0x8000;

uint16_t wordAt(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

void ShowTitleScreen() {
  rtl::ByteFile file;
  file.assign("kv9start.scr");
  file.checks(rtl::IoCheck::Report);
  if (file.reset(rtl::OpenMode::Read) != 0) StopWith(kTitleUnreadable);

  std::array<uint8_t, kHeaderSize> header{};
  if (file.blockRead(header) != kHeaderSize) StopWith(kTitleUnreadable);
  // header[0] is the marker, which the loader does not look at.
  const uint16_t segment = wordAt(header, 1);
  const uint16_t offset = wordAt(header, 3);
  const uint16_t length = wordAt(header, 5);

  // Only the colour text screen may be written: a target elsewhere, or one
  // that would run past its end, is refused before anything is read.
  const uint32_t target = (uint32_t{segment} << 4) + offset;
  if (target < kTextStart || target + length > kTextStart + kTextSize) StopWith(kTitleOutsideScreen);

  std::vector<uint8_t> image(length);
  if (file.blockRead(image) != length || file.ioResult() != 0) StopWith(kTitleUnreadable);
  file.close();

  for (uint32_t i = 0; i < length; ++i) {
    pc::poke(kTextSegment, static_cast<uint16_t>(target - kTextStart + i), image[i]);
  }
}

}  // namespace kv9::starter
