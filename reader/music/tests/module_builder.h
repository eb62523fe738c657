#pragma once
// Small hand-made modules for the tests: sample headers, order list,
// patterns with notes, sample data; written out in the 31-sample ("M.K.")
// or the 15-sample layout.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/formats/module_format.h"

namespace kv9::reader::music::testing {

struct TestSample {
  uint16_t words = 0;  // length in words
  uint8_t volume = 64;
  uint16_t repeatStart = 0;  // words
  uint16_t repeatLength = 1;  // words
  std::vector<uint8_t> data;  // 2 × words bytes
};

class ModuleBuilder {
 public:
  explicit ModuleBuilder(int samples = 31, std::string signature = "M.K.");

  // Sample k (1-based) of `words` words, every byte `fill`.
  ModuleBuilder& sample(int k, uint16_t words, uint8_t volume, uint8_t fill = 0x40, uint16_t repeatStart = 0,
                        uint16_t repeatLength = 1);
  std::vector<uint8_t>& data(int k) { return samples_.at(k).data; }
  ModuleBuilder& order(int position, uint8_t pattern);  // 1-based song position
  ModuleBuilder& songLength(uint8_t length);
  // A note in pattern `pattern`, row 0-63, channel 1-4.
  ModuleBuilder& note(int pattern, int row, int channel, uint16_t period, uint8_t sample, uint8_t effect = 0,
                      uint8_t parameter = 0);

  int patternCount() const;
  // Where the patterns and the sample data begin in the file.
  uint32_t patternsOffset() const {
    return samples_.size() == 32 ? formats::kLayout31.patterns : formats::kLayout15.patterns;
  }
  uint32_t sampleDataOffset() const { return patternsOffset() + formats::kPatternBytes * patternCount(); }
  std::string bytes() const;

 private:
  std::string signature_;
  std::vector<TestSample> samples_;  // index 0 unused
  std::array<uint8_t, 128> orders_{};
  uint8_t songLength_ = 1;
  std::map<int, std::array<uint8_t, formats::kPatternBytes>> patterns_;
};

}  // namespace kv9::reader::music::testing
