#include "reader/music/tests/module_builder.h"

#include <algorithm>

namespace kv9::reader::music::testing {
namespace {

void putWord(std::string& out, size_t at, uint16_t value) {
  out[at] = static_cast<char>(value >> 8);
  out[at + 1] = static_cast<char>(value & 0xFF);
}

}  // namespace

ModuleBuilder::ModuleBuilder(int samples, std::string signature)
    : signature_(std::move(signature)), samples_(static_cast<size_t>(samples) + 1) {}

ModuleBuilder& ModuleBuilder::sample(int k, uint16_t words, uint8_t volume, uint8_t fill, uint16_t repeatStart,
                                     uint16_t repeatLength) {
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
  uint8_t* n = it->second.data() + row * 16 + (channel - 1) * 4;
  n[0] = static_cast<uint8_t>((sample & 0x10) | ((period >> 8) & 0x0F));
  n[1] = static_cast<uint8_t>(period & 0xFF);
  n[2] = static_cast<uint8_t>(((sample & 0x0F) << 4) | (effect & 0x0F));
  n[3] = parameter;
  return *this;
}

int ModuleBuilder::patternCount() const {
  int highest = 0;
  for (const uint8_t o : orders_) {
    if (o < 128) highest = std::max<int>(highest, o);
  }
  return highest + 1;
}

std::string ModuleBuilder::bytes() const {
  const size_t count = samples_.size() - 1;
  std::string out(20 + 30 * count, '\0');
  out.replace(0, 8, "testsong");
  for (size_t k = 1; k <= count; ++k) {
    const TestSample& s = samples_[k];
    const size_t h = 20 + 30 * (k - 1);
    putWord(out, h + 22, s.words);
    out[h + 25] = static_cast<char>(s.volume);
    putWord(out, h + 26, s.repeatStart);
    putWord(out, h + 28, s.repeatLength);
  }
  out += static_cast<char>(songLength_);
  out += static_cast<char>(127);
  out.append(orders_.begin(), orders_.end());
  if (count == 31) out += signature_.substr(0, 4);
  for (int p = 0; p < patternCount(); ++p) {
    const auto it = patterns_.find(p);
    if (it == patterns_.end()) {
      out.append(1024, '\0');
    } else {
      out.append(it->second.begin(), it->second.end());
    }
  }
  for (size_t k = 1; k <= count; ++k) out.append(samples_[k].data.begin(), samples_[k].data.end());
  return out;
}

}  // namespace kv9::reader::music::testing
