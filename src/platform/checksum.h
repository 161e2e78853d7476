// A checksum over bytes, so a small file can prove that it holds what its
// writer wrote: CRC-32 (the polynomial of zip and PNG).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace verdano {

std::uint32_t Crc32(std::string_view bytes);

// The checksum as eight lower-case hexadecimal digits.
std::string Crc32Text(std::string_view bytes);

}  // namespace verdano
