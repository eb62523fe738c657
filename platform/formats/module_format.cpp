/*
 * Translates the module file's layout, sample headers, notes and names between bytes and structs.
 * The layout chosen from the signature tells a caller where the order list lies, and the order
 * list in turn tells how many patterns follow. Headers and notes go through paired decode and
 * encode functions.
 */
#include "platform/formats/module_format.h"

#include <algorithm>

namespace kv9::formats {

const ModuleLayout& layoutForSignature(uint8_t first, uint8_t second) {
  // Any other pair of bytes, sample data included, means the 15-sample layout.
  const bool longLayout = (first == 'M' && second == '.') || (first == 'F' && second == 'L');
  return longLayout ? kLayout31 : kLayout15;
}

uint32_t patternCount(std::span<const uint8_t> orders) {
  uint32_t highest = 0;
  for (const uint8_t entry : orders) {
    // Orders 0, 3, 1 give 4 patterns; entries of 128 and above are skipped. An empty list still
    // gives 1.
    if (entry < kPatternSlots) highest = std::max<uint32_t>(highest, entry);
  }
  return highest + 1;
}

uint16_t bigEndianWord(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

void putBigEndianWord(std::span<uint8_t> bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<uint8_t>(value & 0xFF);
}

SampleHeader decodeSampleHeader(std::span<const uint8_t, kSampleHeaderBytes> bytes) {
  SampleHeader h;
  // Offset 22 is the first byte after the sample's name.
  h.words = bigEndianWord(bytes, 22);
  h.finetune = bytes[24];
  h.volume = bytes[25];
  h.repeatStart = bigEndianWord(bytes, 26);
  h.repeatLength = bigEndianWord(bytes, 28);
  return h;
}

void encodeSampleHeader(const SampleHeader& header, std::span<uint8_t, kSampleHeaderBytes> bytes) {
  // Bytes 0-21 stay as they are; the name is written separately with encodeName.
  putBigEndianWord(bytes, 22, header.words);
  bytes[24] = header.finetune;
  bytes[25] = header.volume;
  putBigEndianWord(bytes, 26, header.repeatStart);
  putBigEndianWord(bytes, 28, header.repeatLength);
}

Note decodeNote(std::span<const uint8_t, kNoteBytes> bytes) {
  Note n;
  n.period = static_cast<uint16_t>(((bytes[0] & 0x0F) << 8) | bytes[1]);
  // Bytes 13 58 2C 05 (hex) give period 358h = 856, sample 10h + 2 = 18, effect 0Ch and parameter
  // 5.
  n.sample = static_cast<uint8_t>((bytes[0] & 0x10) | (bytes[2] >> 4));
  n.effect = bytes[2] & 0x0F;
  n.parameter = bytes[3];
  return n;
}

void encodeNote(const Note& note, std::span<uint8_t, kNoteBytes> bytes) {
  bytes[0] = static_cast<uint8_t>((note.sample & 0x10) | ((note.period >> 8) & 0x0F));
  bytes[1] = static_cast<uint8_t>(note.period & 0xFF);
  bytes[2] = static_cast<uint8_t>(((note.sample & 0x0F) << 4) | (note.effect & 0x0F));
  bytes[3] = note.parameter;
}

std::string decodeName(std::span<const uint8_t> field) {
  // A name that fills its field has no zero, and the whole field is taken.
  const auto end = std::find(field.begin(), field.end(), uint8_t{0});
  return std::string(field.begin(), end);
}

void encodeName(std::string_view name, std::span<uint8_t> field) {
  const size_t kept = std::min(name.size(), field.size());
  std::copy_n(name.begin(), kept, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(kept), field.end(), uint8_t{0});
}

}  // namespace kv9::formats
