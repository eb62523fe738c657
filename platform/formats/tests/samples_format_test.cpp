/*
 * Checks a sample record's bytes and the conversion from signed to unsigned samples.
 */
#include "platform/formats/samples_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv9::formats {
namespace {

TEST(SamplesFormat, ARecordIsItsLengthLowByteFirstThenTheSignedBytes) {
  // 0103h gives the two length bytes different values, so swapped bytes would show. The extreme
  // samples at the ends test the sign conversion at both limits.
  std::vector<int8_t> pcm(0x0103, 0);
  pcm.front() = -128;
  pcm.back() = 127;
  std::vector<uint8_t> out;
  appendSampleRecord(out, pcm);
  ASSERT_EQ(out.size(), kSampleLengthBytes + pcm.size());
  EXPECT_EQ(out[0], 0x03);
  EXPECT_EQ(out[1], 0x01);
  EXPECT_EQ(decodeSampleLength(std::span(out).first<kSampleLengthBytes>()), pcm.size());
  EXPECT_EQ(out[2], 0x80);
  EXPECT_EQ(out.back(), 0x7F);
  // Two's complement to the card's unsigned bytes: silence (0) is 80h.
  EXPECT_EQ(unsignedSample(out[2]), 0x00);
  EXPECT_EQ(unsignedSample(out[3]), 0x80);
  EXPECT_EQ(unsignedSample(out.back()), 0xFF);
}

}  // namespace
}  // namespace kv9::formats
