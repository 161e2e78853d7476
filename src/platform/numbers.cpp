#include "platform/numbers.h"

#include <charconv>

namespace verdano {

double ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    char digits[72];
    std::size_t n = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits[n++] = text[i++];
    bool point = false;
    bool any = false;
    bool whole = true;  // only digits so far: read them without strtod
    long long value = 0;
    for (; i < text.size() && n < sizeof digits - 1; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits[n++] = c;
            any = true;
            if (whole && value < 100000000000000LL) value = value * 10 + (c - '0');
            else whole = false;
        } else if (c == '.' && !point) {
            digits[n++] = c;
            point = true;
            whole = false;
        } else {
            break;
        }
    }
    if (!any) return 0.0;
    if (whole) return digits[0] == '-' ? -static_cast<double>(value) : static_cast<double>(value);
    // from_chars reads "2.5" the same under every locale, unlike strtod.
    std::size_t first = (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    double result = 0.0;
    std::from_chars(digits + first, digits + n, result);
    return digits[0] == '-' ? -result : result;
}

std::int32_t ParseInt(std::string_view text) {
    double v = ParseNumber(text);
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return Nearest32(v);
}

}  // namespace verdano
