/*
 * Turns numbers into text by pattern and fits text into columns of a set width, for records and
 * reports laid out by character position. The functions keep no state: each builds a new string
 * from its arguments, so they can be called in any order. FormatNumber reads its pattern first,
 * then rounds the value to a whole count of its last decimal place and works on those digits as
 * text. Widths count bytes, which are characters in Latin-1 text.
 */
#include "platform/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace verdano {

std::string FormatNumber(double value, std::string_view pattern) {
    std::size_t first = pattern.find_first_of("#0");
    if (first == std::string_view::npos) return std::string(pattern);
    std::string prefix(pattern.substr(0, first));
    std::size_t last = pattern.find_last_of("#0");
    std::string suffix(pattern.substr(last + 1));
    std::string_view body = pattern.substr(first, last - first + 1);

    // For "$#,###,##0.00" the prefix is "$" and the body "#,###,##0.00"; 1234.5 is scaled to
    // 123450, split into "1234" and "50", and comes out as "$1,234.50".
    std::size_t point = body.find('.');
    std::string_view whole = body.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    bool grouped = whole.find(',') != std::string_view::npos;
    std::size_t requiredWhole = 0;
    for (char c : whole)
        if (c == '0') ++requiredWhole;
    // Required digits count from the right of the whole part.
    std::size_t seen = 0;
    bool zeroSeen = false;
    for (char c : whole) {
        if (c == '0') zeroSeen = true;
        if (zeroSeen && (c == '0' || c == '#')) ++seen;
    }
    // The first '0' makes every place to its right required as well: "##0" needs one digit, "0##"
    // three.
    requiredWhole = seen;
    std::size_t decimals = 0;
    for (char c : frac)
        if (c == '0' || c == '#') ++decimals;

    // The sign is set aside so that rounding works on the magnitude: -2.5 under "0" gives "-3".
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    double scale = std::pow(10.0, static_cast<double>(decimals));
    // A tiny nudge keeps 2.675 -> 2.68 the way a decimal reader expects.
    double scaled = std::floor(magnitude * scale + 0.5 + 1e-9);
    std::string digits;
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", scaled);
        digits = buf;
    }
    while (digits.size() < decimals + 1) digits.insert(digits.begin(), '0');
    std::string wholeDigits = digits.substr(0, digits.size() - decimals);
    std::string fracDigits = digits.substr(digits.size() - decimals);
    // Strip leading zeros, then pad to the required count.
    std::size_t nz = wholeDigits.find_first_not_of('0');
    // A value below one has no whole digits left here: 0.5 gives ".50" under "#.00", and the
    // padding below makes it "0.50" under "0.00".
    wholeDigits = nz == std::string::npos ? std::string() : wholeDigits.substr(nz);
    while (wholeDigits.size() < requiredWhole) wholeDigits.insert(wholeDigits.begin(), '0');
    if (grouped && wholeDigits.size() > 3) {
        std::string out;
        std::size_t lead = wholeDigits.size() % 3;
        // Six digits start with a full group of three; a lead of 0 would put a comma in front.
        if (lead == 0) lead = 3;
        out = wholeDigits.substr(0, lead);
        for (std::size_t i = lead; i < wholeDigits.size(); i += 3) out += "," + wholeDigits.substr(i, 3);
        wholeDigits = out;
    }
    std::string number = wholeDigits;
    if (decimals > 0) number += "." + fracDigits;
    bool allZero = scaled == 0.0;
    if (number.empty() || (decimals == 0 && wholeDigits.empty())) return allZero ? std::string() : number;
    // A negative value that rounds to zero loses its sign: -0.004 under "0.00" gives "0.00".
    if (allZero) negative = false;
    return (negative ? "-" : "") + prefix + number + suffix;
}

std::string FixedLeft(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string FixedRight(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string Trim(std::string_view text) {
    std::size_t b = text.find_first_not_of(' ');
    // Text of blanks alone has no first character to cut from; substr would throw on npos.
    if (b == std::string_view::npos) return {};
    std::size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

std::string TrimRight(std::string_view text) {
    std::size_t e = text.find_last_not_of(' ');
    if (e == std::string_view::npos) return {};
    return std::string(text.substr(0, e + 1));
}

std::string IntText(long long value) { return std::to_string(value); }

std::string ZeroPad(long long value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    while (digits.size() < width) digits.insert(digits.begin(), '0');
    // The sign comes on top of the width: -5 at width 3 gives "-005", four characters.
    return value < 0 ? "-" + digits : digits;
}

std::string Capitals(std::string_view latin1) {
    std::string out(latin1);
    for (char& ch : out) {
        // Plain char may be signed, which would make the accented letters negative and fail the
        // range tests below.
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c = static_cast<unsigned char>(c - 32);
        ch = static_cast<char>(c);
    }
    return out;
}

// Digits of a count in a column that holds at most width of them; a count
// that outgrows its column stays at the largest it can show rather than
// spilling into the next column.
std::string ColumnDigits(long long value, std::size_t width) {
    // Width 3 gives 1000, so 1200 shows as "999" and a negative count as "000". Width must not
    // exceed 18, or the power of ten overflows.
    long long most = 1;
    for (std::size_t k = 0; k < width; ++k) most *= 10;
    return ZeroPad(std::clamp(value, 0LL, most - 1), width);
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace verdano
