// The intro's keys: an extended key counts as two presses, and consuming a
// waiting key takes one byte only.

#include <gtest/gtest.h>

#include "intro/sequence/keys.h"
#include "intro/testing/intro_fixture.h"

namespace kv9::intro {
namespace {

using KeyHandling = testing::IntroFixture;

// Polls without taking anything, so the key's first byte is still there for the caller.
void WaitForKey() {
  while (!KeyWaiting()) {
  }
}

TEST_F(KeyHandling, AnExtendedKeyReadsAsZeroThenItsScanCode) {
  RunIntroPiece(
      [] {
        // The cursor key arrives as two bytes, 0 and then 4Dh, and each TakeKey removes one.
        WaitForKey();
        EXPECT_EQ(TakeKey(), 0);
        EXPECT_TRUE(KeyWaiting()) << "the pending scan code counts as a key";
        EXPECT_EQ(TakeKey(), 0x4D);
        EXPECT_FALSE(KeyWaiting());
      },
      "wait 1\nkey Right\nwait 3600\n");
}

TEST_F(KeyHandling, ConsumingAWaitingKeyTakesOneByteAndWaitsForNothing) {
  RunIntroPiece(
      [&] {
        // The script sends its first key after two seconds, so this first call finds no key and
        // must return at once.
        const pc::Nanos start = Machine().now();
        ConsumeWaitingKey();
        EXPECT_LT(Machine().now() - start, pc::kSecond) << "no key: no wait";
        WaitForKey();
        ConsumeWaitingKey();
        EXPECT_TRUE(KeyWaiting()) << "the second byte of F1 is still there";
        // Takes F1's scan code. The plain key comes a second after F1, so the check that follows
        // still finds nothing waiting.
        ConsumeWaitingKey();
        EXPECT_FALSE(KeyWaiting());
        WaitForKey();
        ConsumeWaitingKey();
        EXPECT_FALSE(KeyWaiting()) << "a plain key is one byte";
      },
      "wait 2\nkey F1\nwait 1\nkey a\nwait 3600\n");
}

}  // namespace
}  // namespace kv9::intro
