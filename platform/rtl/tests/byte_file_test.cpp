/*
 * Tests binary file access through the run-time library, its two ways of handling errors, and the
 * random numbers. Files are prepared or inspected from the host side in the fixture's temporary
 * folder, while the library opens them by name. The position carries over from call to call, so
 * each seek decides what the following read must return.
 */
#include <array>

#include "platform/rtl/byte_file.h"
#include "platform/rtl/random.h"
#include "platform/rtl/tests/rtl_fixture.h"

namespace kv9::rtl::testing {
namespace {

class ByteFileTest : public RtlTest {};

TEST_F(ByteFileTest, ReadsAtOffsetsIntoHostAndHeapMemory) {
  std::string content(10000, '\0');
  // A byte is its offset times 7, modulo 256. As 7 is odd, the values repeat only after 256 bytes,
  // which exposes a read from a slightly wrong offset.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  writeHostFile("Mod1.Mod", content);
  ByteFile f;
  f.assign("mod1.mod");
  f.reset();
  EXPECT_EQ(f.fileSize(), 10000u);
  EXPECT_EQ(f.filePos(), 0u) << "asking the size keeps the position";
  f.seek(1080);
  std::array<uint8_t, 2> sig{};
  EXPECT_EQ(f.blockRead(sig), 2u);
  EXPECT_EQ(sig[0], static_cast<uint8_t>(1080 * 7));
  EXPECT_EQ(f.filePos(), 1082u);

  // Straight into a heap block, larger than the transfer area.
  const pc::FarPtr block = getMem(9000);
  f.seek(1000);
  EXPECT_EQ(f.blockRead(block, 9000), 9000u);
  // The block's last byte comes from file offset 1000 + 8999 = 9999.
  EXPECT_EQ(machine.memory().read8(block.linear() + 8999), static_cast<uint8_t>(9999 * 7));
  f.seek(9990);
  std::array<uint8_t, 64> tail{};
  EXPECT_EQ(f.blockRead(tail), 10u) << "a short read at the end is no error";
  f.seek(9990);
  EXPECT_THROW(f.blockReadExact(tail), RunError);
  f.close();
}

TEST_F(ByteFileTest, WritesAndTheReportedErrors) {
  ByteFile f;
  f.assign("out.bin");
  f.rewrite();
  const std::array<uint8_t, 5> data{1, 2, 3, 4, 5};
  EXPECT_EQ(f.blockWrite(data), 5u);
  EXPECT_EQ(f.fileSize(), 5u);
  f.close();
  EXPECT_EQ(readHostFile("OUT.BIN"), std::string("\1\2\3\4\5"));

  ByteFile missing;
  missing.assign("mod2.mod");
  missing.checks(IoCheck::Report);
  EXPECT_EQ(missing.reset(), 2);
  EXPECT_EQ(missing.ioResult(), 2);
  // The size of an unopened file is reported as 0, and the reason, 103, has to be fetched with
  // ioResult.
  EXPECT_EQ(missing.fileSize(), 0u);
  EXPECT_EQ(missing.ioResult(), kFileNotOpen);
  missing.checks(IoCheck::Stop);
  try {
    missing.reset();
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.location.find("Reset mod2.mod"), std::string::npos) << e.location;
  }
}

TEST_F(ByteFileTest, RandomStartsFromSeedZeroAndIsSeededFromTheClock) {
  EXPECT_EQ(randSeed(), 0u);
  std::array<int, 10> counts{};
  std::vector<uint32_t> first;
  for (int i = 0; i < 10000; ++i) {
    const uint32_t v = random(10);
    ASSERT_LT(v, 10u);
    ++counts[v];
    if (i < 5) first.push_back(v);
  }
  // The seed starts at 0, so the counts are the same on every run and the tolerance cannot fail by
  // chance.
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
  EXPECT_EQ(random(0), 0u);
  randSeed() = 0;
  for (uint32_t v : first) EXPECT_EQ(random(10), v) << "the same seed gives the same numbers";

  devices.block().clock.dayTimeAtPowerOn = (12 * 3600 + 34 * 60 + 56) * pc::kSecond + 780 * pc::kMillisecond;
  randomize();
  // INT 21h 2Ch returns hour and minute in CX, second and hundredths in DX: 12:34:56.78 gives
  // 0x0C22384E.
  EXPECT_EQ(randSeed(), (uint32_t{12 << 8 | 34} << 16) | (56 << 8 | 78));
}

}  // namespace
}  // namespace kv9::rtl::testing
