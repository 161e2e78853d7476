#include "platform/checksum.h"

#include <array>

namespace verdano {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string Crc32Text(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint32_t c = Crc32(bytes);
    std::string text(8, '0');
    for (int k = 0; k < 8; ++k) text[static_cast<std::size_t>(7 - k)] = kHex[(c >> (4 * k)) & 0xFu];
    return text;
}

}  // namespace verdano
