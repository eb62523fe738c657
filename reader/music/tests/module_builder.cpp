/*
 * Builds a module file image in memory. The chained setters fill a sample table, an order list and
 * a map of patterns, in any sequence; notes are encoded as they are added, while headers are
 * encoded only by bytes(), which writes header, patterns and sample data in that order. The order
 * list decides how many patterns are written, so the offsets the header class reports depend on it
 * too.
 */
#include "reader/music/tests/module_builder.h"

#include <algorithm>

namespace kv9::reader::music::testing {

ModuleBuilder::ModuleBuilder(int samples, std::string signature)
    : signature_(std::move(signature)), samples_(static_cast<size_t>(samples) + 1) {}

ModuleBuilder& ModuleBuilder::sample(int k, uint16_t words, uint8_t volume, uint8_t fill, uint16_t repeatStart,
                                     uint16_t repeatLength) {
  // Replaces the whole entry, so edits made earlier through data(k) are lost. 40000 words give
  // 80000 bytes, more than the 16-bit word count could hold.
  samples_.at(k) = TestSample{words, volume, repeatStart, repeatLength, std::vector<uint8_t>(2u * words, fill)};
  return *this;
}

ModuleBuilder& ModuleBuilder::order(int position, uint8_t pattern) {
  orders_.at(position - 1) = pattern;
  return *this;
}

ModuleBuilder& ModuleBuilder::songLength(uint8_t length) {
  songLength_ = length;
  return *this;
}

ModuleBuilder& ModuleBuilder::note(int pattern, int row, int channel, uint16_t period, uint8_t sample, uint8_t effect,
                                   uint8_t parameter) {
  auto [it, added] = patterns_.try_emplace(pattern);
  if (added) it->second.fill(0);
  // Rows count from 0 and channels from 1: with four-byte notes, row 2, channel 3 is cell 10, at
  // byte 40.
  const size_t at = formats::kNoteBytes * static_cast<size_t>(row * formats::kModuleChannels + channel - 1);
  formats::encodeNote({period, sample, effect, parameter}, std::span(it->second).subspan(at).first<formats::kNoteBytes>());
  return *this;
}

// Looks at all 128 order entries, not just those within songLength_.
int ModuleBuilder::patternCount() const { return static_cast<int>(formats::patternCount(orders_)); }

std::string ModuleBuilder::bytes() const {
  const size_t count = samples_.size() - 1;
  const formats::ModuleLayout& layout = count == 31 ? formats::kLayout31 : formats::kLayout15;
  std::vector<uint8_t> header(layout.patterns, 0);
  formats::encodeName("testsong", std::span(header).first(formats::kSongNameBytes));
  for (size_t k = 1; k <= count; ++k) {
    const TestSample& s = samples_[k];
    formats::encodeSampleHeader(
        {s.words, 0, s.volume, s.repeatStart, s.repeatLength},
        std::span(header).subspan(formats::kSampleHeadersAt + formats::kSampleHeaderBytes * (k - 1)).first<formats::kSampleHeaderBytes>());
  }
  header[layout.songLength] = songLength_;
  header[layout.songLength + 1] = formats::kRestartByte;
  std::copy(orders_.begin(), orders_.end(), header.begin() + layout.orderList);
  std::string out(header.begin(), header.end());
  // Padding and then cutting to four characters keeps every later offset fixed, whatever the
  // signature's length.
  if (count == 31) out.replace(formats::kSignatureAt, 4, (signature_ + std::string(4, '\0')).substr(0, 4));
  // Notes in a pattern beyond the count are not written; an unused pattern below it still takes
  // its full size, as sampleDataOffset() expects.
  for (int p = 0; p < patternCount(); ++p) {
    const auto it = patterns_.find(p);
    if (it == patterns_.end()) {
      out.append(formats::kPatternBytes, '\0');
    } else {
      out.append(it->second.begin(), it->second.end());
    }
  }
  for (size_t k = 1; k <= count; ++k) out.append(samples_[k].data.begin(), samples_[k].data.end());
  return out;
}

}  // namespace kv9::reader::music::testing
