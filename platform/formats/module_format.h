#pragma once
// The module file as the reader plays it and the content tools write it: the
// song name, the sample headers, the song length and the order list, the
// "M.K." signature (31-sample layout only), then the patterns (64 rows × 4
// channels × 4-byte notes) and every sample's data in slot order. Words are
// big-endian; lengths and loop points count 16-bit words.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv9::formats {

inline constexpr int kModuleChannels = 4;
inline constexpr int kPatternRows = 64;
inline constexpr uint32_t kNoteBytes = 4;
inline constexpr uint32_t kPatternBytes = kPatternRows * kModuleChannels * kNoteBytes;  // 1024
inline constexpr uint32_t kPatternSlots = 128;  // order entries name patterns 0-127

inline constexpr uint32_t kSongNameBytes = 20;    // at byte 0
inline constexpr uint32_t kSampleHeadersAt = 20;  // right after the song name
inline constexpr uint32_t kSampleHeaderBytes = 30;
inline constexpr uint32_t kSampleNameBytes = 22;  // the first field of a sample header
inline constexpr uint32_t kOrderEntries = 128;
inline constexpr uint32_t kSignatureAt = 1080;
inline constexpr std::string_view kSignature = "M.K.";
inline constexpr uint8_t kRestartByte = 127;  // the byte after the song length, as trackers write it

// The three octaves of periods players know: C-1 is the longest, B-3 the shortest.
inline constexpr uint16_t kHighestPeriod = 856;
inline constexpr uint16_t kLowestPeriod = 113;

// Where the fields are in the 31-sample and the 15-sample layout (byte offsets).
struct ModuleLayout {
  uint8_t samples;      // 31 or 15
  uint32_t songLength;  // the song-length byte
  uint32_t orderList;   // the 128 order entries
  uint32_t patterns;    // pattern 0
};
inline constexpr ModuleLayout kLayout31{31, 950, 952, 1084};
inline constexpr ModuleLayout kLayout15{15, 470, 472, 600};

// 31 samples when the two bytes at 1080 read "M." or "FL", else 15.
const ModuleLayout& layoutForSignature(uint8_t first, uint8_t second);

// 1 + the highest order entry that names a pattern slot (0-127): the number
// of patterns the file holds.
uint32_t patternCount(std::span<const uint8_t> orders);

// One sample header after its name.
struct SampleHeader {
  uint16_t words = 0;         // length of the data
  uint8_t finetune = 0;
  uint8_t volume = 0;         // 0-64 as written; a player clamps larger values
  uint16_t repeatStart = 0;   // words
  uint16_t repeatLength = 1;  // words; 1: no loop
};
SampleHeader decodeSampleHeader(std::span<const uint8_t, kSampleHeaderBytes> bytes);
// Writes every field but the name.
void encodeSampleHeader(const SampleHeader& header, std::span<uint8_t, kSampleHeaderBytes> bytes);

// One note of a pattern: the sample number's high bit and the period in
// bytes 0-1, the sample number's low nibble and the effect in byte 2.
struct Note {
  uint16_t period = 0;    // 0: no note; 12 bits
  uint8_t sample = 0;     // 0: no sample number, else 1-31
  uint8_t effect = 0;     // 0-15
  uint8_t parameter = 0;

  bool operator==(const Note&) const = default;
};
Note decodeNote(std::span<const uint8_t, kNoteBytes> bytes);
// Bits a field does not fit into are dropped.
void encodeNote(const Note& note, std::span<uint8_t, kNoteBytes> bytes);

// A name field: its bytes up to the first zero.
std::string decodeName(std::span<const uint8_t> field);
// The name's bytes, cut to the field, the rest zeros.
void encodeName(std::string_view name, std::span<uint8_t> field);

uint16_t bigEndianWord(std::span<const uint8_t> bytes, size_t at);
void putBigEndianWord(std::span<uint8_t> bytes, size_t at, uint16_t value);

}  // namespace kv9::formats
