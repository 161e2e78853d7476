#include "platform/checksum.h"

#include <gtest/gtest.h>

namespace verdano {
namespace {

// The published check values of CRC-32, and a one-bit change seen.
TEST(Checksum, MatchesTheKnownValuesOfCrc32) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32Text("123456789"), "cbf43926");
    EXPECT_EQ(Crc32Text("The quick brown fox jumps over the lazy dog"), "414fa339");
    EXPECT_NE(Crc32("012 049 001\n"), Crc32("012 049 003\n"));
}

}  // namespace
}  // namespace verdano
