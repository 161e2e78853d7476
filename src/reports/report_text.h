// Small text rules the reports share.
#pragma once

#include <string>

namespace verdano {

// Capitals of Latin-1 text, the accented letters too, as the reports print
// owned horses and runners.
inline std::string UpperLatin1(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
    }
    return text;
}

}  // namespace verdano
