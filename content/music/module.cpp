/*
 * Converts a module to its file bytes and back. Both directions follow the same layout: a
 * fixed-size header with names, sample headers and order list, then the patterns, then the sample
 * data in slot order. encodeModule checks names, orders and samples before it writes, and checks
 * each note as it goes; decodeModule walks the bytes with one running offset and tests the
 * remaining length before each block. Failures are thrown as FormatError, so no partial result is
 * returned.
 */
#include "content/music/module.h"

#include <algorithm>

namespace kv9::music {

namespace {

using formats::kLayout31;

void checkName(const std::string& name, size_t limit, const std::string& what) {
  if (name.size() > limit)
    throw FormatError(what + " \"" + name + "\" is longer than " + std::to_string(limit) + " bytes");
  // Bytes of 128 and up are refused whether char is signed or not: they are either negative or
  // above 126.
  for (char c : name)
    if (c < 32 || c > 126) throw FormatError(what + " \"" + name + "\" is not printable ASCII");
}

// The header of sample slot k (0-based) inside the file's bytes.
template <typename Byte>
std::span<Byte, formats::kSampleHeaderBytes> sampleHeaderBytes(std::span<Byte> file, size_t k) {
  // Byte is const when decoding and mutable when encoding. The offset is not checked here, so
  // callers must pass at least a whole header, as both do.
  return file.subspan(formats::kSampleHeadersAt + formats::kSampleHeaderBytes * k).template first<formats::kSampleHeaderBytes>();
}

void checkSample(const Sample& s, int number) {
  const std::string what = "sample " + std::to_string(number);
  checkName(s.name, kNameLength, what + " name");
  // The header stores lengths in words of two bytes, so an odd last byte could not be recorded.
  if (s.data.size() % 2 != 0) throw FormatError(what + " has an odd number of bytes");
  if (s.data.size() > kMaxSampleBytes) throw FormatError(what + " is longer than 65534 bytes");
  if (s.volume > 64) throw FormatError(what + " has a volume above 64");
  if (s.repeatLength == 0) throw FormatError(what + " has a repeat length of 0");
  // Repeat values are in words and the data size in bytes: start 100 with length 50 needs at least
  // 300 bytes.
  if (s.loops() && 2u * (s.repeatStart + s.repeatLength) > s.data.size())
    throw FormatError(what + " loops beyond its data");
  if (!s.loops() && s.repeatStart != 0) throw FormatError(what + " has a repeat start but no loop");
}

}  // namespace

std::vector<uint8_t> encodeModule(const Module& module) {
  checkName(module.title, kTitleLength, "song name");
  if (module.order.empty() || module.order.size() > kOrderSlots)
    throw FormatError("the order list needs 1 to 128 positions");
  for (uint8_t p : module.order)
    if (p >= module.patterns.size())
      throw FormatError("the order list names pattern " + std::to_string(p) + ", which does not exist");
  // The file has no pattern count; it follows from the highest order entry, so the order 0, 2, 1
  // means 3 patterns. The comparison below therefore catches unplayed patterns at the end, but not
  // one skipped in the middle.
  const size_t patternCount = 1u + *std::max_element(module.order.begin(), module.order.end());
  if (patternCount != module.patterns.size())
    throw FormatError("pattern " + std::to_string(patternCount) + " and above are never played");
  for (int k = 0; k < kSampleSlots; ++k) checkSample(module.samples[static_cast<size_t>(k)], k + 1);

  // Zero-filled, so unused order entries name pattern 0 and cannot raise the count decodeModule
  // derives from the whole list. Sample data is appended last, after the spans into this buffer
  // are done with, since growing it may move it.
  std::vector<uint8_t> out(kHeaderSize + patternCount * kPatternSize, 0);
  formats::encodeName(module.title, std::span(out).first(kTitleLength));
  for (size_t k = 0; k < module.samples.size(); ++k) {
    const Sample& s = module.samples[k];
    const auto header = sampleHeaderBytes(std::span(out), k);
    formats::encodeName(s.name, header.first(kNameLength));
    formats::encodeSampleHeader({static_cast<uint16_t>(s.data.size() / 2), 0, s.volume, s.repeatStart, s.repeatLength},
                                header);
  }
  out[kLayout31.songLength] = static_cast<uint8_t>(module.order.size());
  out[kLayout31.songLength + 1] = formats::kRestartByte;
  std::copy(module.order.begin(), module.order.end(), out.begin() + kLayout31.orderList);
  std::copy(formats::kSignature.begin(), formats::kSignature.end(), out.begin() + formats::kSignatureAt);

  for (size_t p = 0; p < module.patterns.size(); ++p) {
    size_t at = kHeaderSize + p * kPatternSize;
    for (const Cell& c : module.patterns[p].cells) {
      // The period has 12 bits and the effect 4, so larger values would not fit the note's bytes.
      if (c.period > 0xFFF || c.sample > kSampleSlots || c.effect > 0xF)
        throw FormatError("pattern " + std::to_string(p) + " has a note the layout cannot hold");
      formats::encodeNote(c, std::span(out).subspan(at).first<formats::kNoteBytes>());
      at += formats::kNoteBytes;
    }
  }
  for (const Sample& s : module.samples)
    for (int8_t b : s.data) out.push_back(static_cast<uint8_t>(b));
  return out;
}

Module decodeModule(std::span<const uint8_t> bytes) {
  // Must come first: the signature, order list and sample headers are read at fixed offsets
  // without further length checks.
  if (bytes.size() < kHeaderSize) throw FormatError("file too short for a module header");
  if (!std::equal(formats::kSignature.begin(), formats::kSignature.end(), bytes.begin() + formats::kSignatureAt))
    throw FormatError("no \"M.K.\" signature at byte 1080");

  Module m;
  m.title = formats::decodeName(bytes.first(kTitleLength));
  const size_t songLength = bytes[kLayout31.songLength];
  if (songLength < 1 || songLength > kOrderSlots) throw FormatError("song length outside 1 … 128");
  const auto orders = bytes.subspan(kLayout31.orderList, kOrderSlots);
  m.order.assign(orders.begin(), orders.begin() + static_cast<std::ptrdiff_t>(songLength));
  // The whole list is checked, beyond the song length too, because the pattern count below is
  // taken from all its entries.
  for (size_t i = 0; i < orders.size(); ++i)
    if (orders[i] >= formats::kPatternSlots)
      throw FormatError("order entry " + std::to_string(i) + " names pattern " + std::to_string(orders[i]) +
                        ", above the last pattern slot");
  // Every entry counts for the pattern count, played or not.
  const size_t patternCount = formats::patternCount(orders);

  size_t at = kHeaderSize;
  if (bytes.size() - at < patternCount * kPatternSize) throw FormatError("file too short for its patterns");
  m.patterns.resize(patternCount);
  for (Pattern& p : m.patterns) {
    for (Cell& c : p.cells) {
      c = formats::decodeNote(bytes.subspan(at).first<formats::kNoteBytes>());
      at += formats::kNoteBytes;
    }
  }

  for (size_t k = 0; k < m.samples.size(); ++k) {
    Sample& s = m.samples[k];
    const auto headerBytes = sampleHeaderBytes(bytes, k);
    const formats::SampleHeader header = formats::decodeSampleHeader(headerBytes);
    s.name = formats::decodeName(headerBytes.first(kNameLength));
    const size_t length = 2u * header.words;
    s.volume = header.volume;
    s.repeatStart = header.repeatStart;
    s.repeatLength = header.repeatLength;
    // The offset never passes the end of the file, so this subtraction cannot wrap around. Adding
    // the length only after the test keeps it that way for the next sample.
    if (bytes.size() - at < length)
      throw FormatError("file too short for the data of sample " + std::to_string(k + 1));
    s.data.resize(length);
    std::transform(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + length), s.data.begin(),
                   [](uint8_t b) { return static_cast<int8_t>(b); });
    at += length;
  }
  if (at != bytes.size())
    throw FormatError(std::to_string(bytes.size() - at) + " bytes after the last sample's data");
  return m;
}

}  // namespace kv9::music
