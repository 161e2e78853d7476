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

// Eight bytes a step give what one byte a step gives, at every length and
// offset, high bytes (Latin-1) included.
TEST(Checksum, EightBytesAStepAsOneAStep) {
    const auto byByte = [](std::string_view bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (const char ch : bytes) {
            c ^= static_cast<unsigned char>(ch);
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    std::string bytes;
    for (int k = 0; k < 80; ++k) bytes += static_cast<char>((k * 73 + 11) & 0xFF);
    for (std::size_t from = 0; from < 9; ++from)
        for (std::size_t length = 0; from + length <= bytes.size(); ++length)
            ASSERT_EQ(Crc32(std::string_view(bytes).substr(from, length)),
                      byByte(std::string_view(bytes).substr(from, length)))
                << from << " " << length;
}

}  // namespace
}  // namespace verdano
