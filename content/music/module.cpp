#include "content/music/module.h"

#include <algorithm>

namespace kv9::music {

namespace {

constexpr size_t kSampleHeaderOffset = 20;
constexpr size_t kSampleHeaderSize = 30;
constexpr size_t kSongLengthOffset = 950;
constexpr size_t kOrderOffset = 952;
constexpr size_t kSignatureOffset = 1080;
constexpr std::string_view kSignature = "M.K.";

void checkName(const std::string& name, size_t limit, const std::string& what) {
  if (name.size() > limit)
    throw FormatError(what + " \"" + name + "\" is longer than " + std::to_string(limit) + " bytes");
  for (char c : name)
    if (c < 32 || c > 126) throw FormatError(what + " \"" + name + "\" is not printable ASCII");
}

void putName(std::vector<uint8_t>& out, size_t offset, const std::string& name) {
  std::copy(name.begin(), name.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
}

void putWord(std::vector<uint8_t>& out, size_t offset, uint16_t value) {
  out[offset] = static_cast<uint8_t>(value >> 8);
  out[offset + 1] = static_cast<uint8_t>(value & 0xFF);
}

uint16_t getWord(std::span<const uint8_t> in, size_t offset) {
  return static_cast<uint16_t>(in[offset] << 8 | in[offset + 1]);
}

std::string getName(std::span<const uint8_t> in, size_t offset, size_t length) {
  std::string name;
  for (size_t i = 0; i < length && in[offset + i] != 0; ++i) name += static_cast<char>(in[offset + i]);
  return name;
}

void checkSample(const Sample& s, int number) {
  const std::string what = "sample " + std::to_string(number);
  checkName(s.name, kNameLength, what + " name");
  if (s.data.size() % 2 != 0) throw FormatError(what + " has an odd number of bytes");
  if (s.data.size() > kMaxSampleBytes) throw FormatError(what + " is longer than 65534 bytes");
  if (s.volume > 64) throw FormatError(what + " has a volume above 64");
  if (s.repeatLength == 0) throw FormatError(what + " has a repeat length of 0");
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
  const size_t patternCount = 1u + *std::max_element(module.order.begin(), module.order.end());
  if (patternCount != module.patterns.size())
    throw FormatError("pattern " + std::to_string(patternCount) + " and above are never played");
  for (int k = 0; k < kSampleSlots; ++k) checkSample(module.samples[static_cast<size_t>(k)], k + 1);

  std::vector<uint8_t> out(kHeaderSize + patternCount * kPatternSize, 0);
  putName(out, 0, module.title);
  for (size_t k = 0; k < module.samples.size(); ++k) {
    const Sample& s = module.samples[k];
    const size_t h = kSampleHeaderOffset + kSampleHeaderSize * k;
    putName(out, h, s.name);
    putWord(out, h + 22, static_cast<uint16_t>(s.data.size() / 2));
    out[h + 24] = 0;
    out[h + 25] = s.volume;
    putWord(out, h + 26, s.repeatStart);
    putWord(out, h + 28, s.repeatLength);
  }
  out[kSongLengthOffset] = static_cast<uint8_t>(module.order.size());
  out[kSongLengthOffset + 1] = 127;
  std::copy(module.order.begin(), module.order.end(), out.begin() + kOrderOffset);
  std::copy(kSignature.begin(), kSignature.end(), out.begin() + kSignatureOffset);

  for (size_t p = 0; p < module.patterns.size(); ++p) {
    size_t at = kHeaderSize + p * kPatternSize;
    for (const Cell& c : module.patterns[p].cells) {
      if (c.period > 0xFFF || c.sample > kSampleSlots || c.effect > 0xF)
        throw FormatError("pattern " + std::to_string(p) + " has a note the layout cannot hold");
      out[at] = static_cast<uint8_t>((c.sample & 0x10) | (c.period >> 8));
      out[at + 1] = static_cast<uint8_t>(c.period & 0xFF);
      out[at + 2] = static_cast<uint8_t>((c.sample & 0x0F) << 4 | c.effect);
      out[at + 3] = c.param;
      at += 4;
    }
  }
  for (const Sample& s : module.samples)
    for (int8_t b : s.data) out.push_back(static_cast<uint8_t>(b));
  return out;
}

Module decodeModule(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) throw FormatError("file too short for a module header");
  if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin() + kSignatureOffset))
    throw FormatError("no \"M.K.\" signature at byte 1080");

  Module m;
  m.title = getName(bytes, 0, kTitleLength);
  const size_t songLength = bytes[kSongLengthOffset];
  if (songLength < 1 || songLength > kOrderSlots) throw FormatError("song length outside 1 … 128");
  m.order.assign(bytes.begin() + kOrderOffset, bytes.begin() + kOrderOffset + static_cast<std::ptrdiff_t>(songLength));
  // Every entry counts for the pattern count, played or not.
  const size_t patternCount =
      1u + *std::max_element(bytes.begin() + kOrderOffset, bytes.begin() + kOrderOffset + kOrderSlots);

  size_t at = kHeaderSize;
  if (bytes.size() - at < patternCount * kPatternSize) throw FormatError("file too short for its patterns");
  m.patterns.resize(patternCount);
  for (Pattern& p : m.patterns) {
    for (Cell& c : p.cells) {
      c.sample = static_cast<uint8_t>((bytes[at] & 0x10) | (bytes[at + 2] >> 4));
      c.period = static_cast<uint16_t>((bytes[at] & 0x0F) << 8 | bytes[at + 1]);
      c.effect = bytes[at + 2] & 0x0F;
      c.param = bytes[at + 3];
      at += 4;
    }
  }

  for (size_t k = 0; k < m.samples.size(); ++k) {
    Sample& s = m.samples[k];
    const size_t h = kSampleHeaderOffset + kSampleHeaderSize * k;
    s.name = getName(bytes, h, kNameLength);
    const size_t length = 2u * getWord(bytes, h + 22);
    s.volume = bytes[h + 25];
    s.repeatStart = getWord(bytes, h + 26);
    s.repeatLength = getWord(bytes, h + 28);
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
