/*
 * Computes a CRC-32 from tables built at compile time, eight bytes a step, with a bytewise loop
 * for the tail. The text form formats that same result. The tables are constant, so calls share no
 * changing state.
 */
#include "platform/checksum.h"

#include <array>

namespace verdano {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // The polynomial is in its bit-reversed form, so the low bit leaves first and the register
        // shifts right.
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

// Eight tables for eight bytes at a time: table k is the sum of a byte k
// bytes further on, so a side file's checksums cost little against its reading.
constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeSlices() {
    std::array<std::array<std::uint32_t, 256>, 8> slices{};
    slices[0] = MakeTable();
    for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t n = 0; n < 256; ++n)
            slices[k][n] = (slices[k - 1][n] >> 8) ^ slices[0][slices[k - 1][n] & 0xFFu];
    return slices;
}

constexpr std::array<std::array<std::uint32_t, 256>, 8> kSlices = MakeSlices();

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        // Joining the bytes by shifts gives the same value on any byte order and needs no
        // alignment.
        const std::uint32_t lo = c ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        // Byte p[0] has seven bytes after it, hence table 7; p[7] has none, hence table 0.
        c = kSlices[7][lo & 0xFFu] ^ kSlices[6][(lo >> 8) & 0xFFu] ^ kSlices[5][(lo >> 16) & 0xFFu] ^
            kSlices[4][lo >> 24] ^ kSlices[3][p[4]] ^ kSlices[2][p[5]] ^ kSlices[1][p[6]] ^ kSlices[0][p[7]];
    }
    for (; n > 0; --n, ++p) c = kTable[(c ^ *p) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string Crc32Text(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint32_t c = Crc32(bytes);
    std::string text(8, '0');
    // Digit 0 is the lowest and goes last; 0x1A gives 0000001a.
    for (int k = 0; k < 8; ++k) text[static_cast<std::size_t>(7 - k)] = kHex[(c >> (4 * k)) & 0xFu];
    return text;
}

}  // namespace verdano
