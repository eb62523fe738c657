#include "reader/music/module_loader.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/pc.h"
#include "platform/rtl/byte_file.h"
#include "platform/rtl/runtime.h"
#include "reader/music/module_tables.h"
#include "reader/music/music.h"

namespace kv9::reader::music {
namespace {

constexpr uint32_t kSpareMemory = 10240;  // needed beyond the file's size
constexpr uint32_t kLargestSample = 0xFFFF;  // what 16-bit positions reach

// Reads `count` bytes from file offset `at` into a heap block. Read errors
// are not reported; what the file lacks reads as zeros.
void ReadBlock(rtl::ByteFile& file, uint32_t at, pc::FarPtr into, uint32_t count) {
  uint32_t got = 0;
  if (file.seek(at) == 0) got = file.blockRead(into, count);
  file.ioResult();
  if (got < count) {
    const pc::FarPtr rest = into.plus(got);
    pc::fillMemory(rest.segment, rest.offset, 0, count - got);
  }
}

std::span<const uint8_t> HeaderBytes() {
  return pc::conventionalMemory().subspan(HeaderBuffer.linear(), kHeaderBytes);
}

const formats::ModuleLayout& ChooseLayout(rtl::ByteFile& file) {
  std::array<uint8_t, 2> signature{};
  if (file.seek(formats::kSignatureAt) == 0) file.blockRead(signature);
  file.ioResult();
  return formats::layoutForSignature(signature[0], signature[1]);
}

uint8_t ReadByteAt(rtl::ByteFile& file, uint32_t at) {
  std::array<uint8_t, 1> byte{};
  if (file.seek(at) == 0) file.blockRead(byte);
  file.ioResult();
  return byte[0];
}

// Loop rules: a loop ending before byte 10 is no loop; one starting at the
// first byte restarts at the second.
void SetLoop(Sample& sample, const formats::SampleHeader& header) {
  uint32_t start = 2u * header.repeatStart;
  uint32_t end = start + 2u * header.repeatLength;
  end = std::min<uint32_t>(end, sample.size);
  if (end < 10 || start >= end) {
    sample.loopStart = 0;
    sample.loopEnd = sample.size;
    return;
  }
  if (start == 0) start = 1;
  sample.loopStart = static_cast<uint16_t>(start);
  sample.loopEnd = static_cast<uint16_t>(end);
}

void ReleaseHeaderBuffer() {
  if (!HeaderBuffer.isNull()) rtl::freeMem(HeaderBuffer, kHeaderBytes);
  HeaderBuffer = pc::FarPtr{};
}

uint8_t FailForMemory(rtl::ByteFile& file) {
  file.close();
  file.ioResult();
  ReleaseModule();
  return kModuleMemoryError;
}

}  // namespace

uint8_t LoadModule(const rtl::String& fileName) {
  // Without room for the header buffer the music stays off (the heap would
  // otherwise stop the reader).
  if (rtl::maxAvail() < kHeaderBytes) return kModuleMemoryError;
  ClearModuleTables();
  HeaderBuffer = rtl::getMem(kHeaderBytes);

  rtl::ByteFile file;
  file.assign(fileName.view());
  file.checks(rtl::IoCheck::Report);
  if (file.reset(rtl::OpenMode::Read) != 0) {
    ReleaseHeaderBuffer();
    return kModuleFileError;
  }
  const uint32_t fileSize = file.fileSize();
  file.ioResult();
  if (fileSize + kSpareMemory > rtl::maxAvail()) return FailForMemory(file);

  const formats::ModuleLayout& layout = ChooseLayout(file);
  SampleCount = layout.samples;
  SongLength = ReadByteAt(file, layout.songLength);
  ReadBlock(file, 0, HeaderBuffer, kHeaderBytes);
  const std::span<const uint8_t> header = HeaderBytes();
  const std::span<const uint8_t> orders = header.subspan(layout.orderList, kOrderEntries);

  const uint32_t patterns = formats::patternCount(orders);
  uint32_t dataAt = layout.patterns + kPatternBytes * patterns;
  SampleInfo.fill(Sample{});
  PatternTable.fill(pc::FarPtr{});

  // Only the module's own sample count of headers is read.
  for (uint32_t k = 1; k <= layout.samples; ++k) {
    const formats::SampleHeader sampleHeader = formats::decodeSampleHeader(
        header.subspan(formats::kSampleHeadersAt + formats::kSampleHeaderBytes * (k - 1))
            .first<formats::kSampleHeaderBytes>());
    const uint16_t words = sampleHeader.words;
    const uint32_t at = dataAt;
    dataAt += 2u * words;  // the file holds every byte, however much of it is kept
    if (words <= 2) continue;

    Sample& sample = SampleInfo[k];
    const uint32_t size = std::min<uint32_t>(2u * words, kLargestSample);
    if (size >= rtl::maxAvail()) return FailForMemory(file);
    sample.data = rtl::getMem(size);
    sample.size = static_cast<uint16_t>(size);
    ReadBlock(file, at, sample.data, size);
    sample.volume = std::min<uint8_t>(sampleHeader.volume, 64);
    SetLoop(sample, sampleHeader);
  }

  std::copy(orders.begin(), orders.end(), OrderList.begin() + 1);

  for (uint32_t p = 0; p < patterns; ++p) {
    if (rtl::maxAvail() <= kPatternBytes) return FailForMemory(file);
    PatternTable[p] = rtl::getMem(kPatternBytes);
    ReadBlock(file, layout.patterns + kPatternBytes * p, PatternTable[p], kPatternBytes);
  }

  file.close();
  file.ioResult();
  return 0;
}

void ReleaseModule() {
  for (int p = kPatternSlots - 1; p >= 0; --p) {
    if (!PatternTable[p].isNull()) rtl::freeMem(PatternTable[p], kPatternBytes);
  }
  for (int k = kMaxSamples; k >= 1; --k) {
    if (!SampleInfo[k].data.isNull()) rtl::freeMem(SampleInfo[k].data, SampleInfo[k].size);
  }
  ReleaseHeaderBuffer();
  ClearModuleTables();
}

}  // namespace kv9::reader::music
