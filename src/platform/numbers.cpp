#include "platform/numbers.h"

#include <charconv>
#include <system_error>

namespace verdano {

double ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // The number runs to the first character that cannot continue it, at any length.
    const std::size_t first = i;
    bool point = false;
    bool any = false;
    bool whole = true;  // only digits so far: read them without from_chars
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (whole && value < 100000000000000LL) value = value * 10 + (c - '0');
            else whole = false;
        } else if (c == '.' && !point) {
            point = true;
            whole = false;
        } else {
            break;
        }
    }
    if (!any) return 0.0;
    double result = static_cast<double>(value);
    if (!whole) {
        // from_chars reads "2.5" the same under every locale, unlike strtod.
        const auto [end, error] = std::from_chars(text.data() + first, text.data() + i, result);
        (void)end;
        if (error == std::errc::result_out_of_range) {
            // Too many digits for a double: as large as a double goes, or nothing.
            const std::string_view digits = text.substr(first, i - first);
            const std::size_t dot = digits.find('.');
            const bool large = digits.substr(0, dot).find_first_not_of('0') != std::string_view::npos;
            result = large ? HUGE_VAL : 0.0;
        }
    }
    return negative ? -result : result;
}

std::int32_t ParseInt(std::string_view text) {
    double v = ParseNumber(text);
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return Nearest32(v);
}

}  // namespace verdano
