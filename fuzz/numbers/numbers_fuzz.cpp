// Numbers as the files and the text boxes hold them, read leniently: any
// bytes give a number (never NaN), the whole-number form stays in range, and
// a number written back in its column reads back the same.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/latin1.h"
#include "platform/numbers.h"
#include "platform/text_format.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verdano;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const double value = ParseNumber(text);
    // Never "not a number"; more digits than a double holds read as the largest.
    FUZZ_CHECK(std::isfinite(value) || std::fabs(value) == HUGE_VAL);
    const std::int32_t whole = ParseInt(text);
    if (value >= -2147483648.0 && value <= 2147483647.0) {
        FUZZ_CHECK(std::fabs(static_cast<double>(whole) - value) <= 0.5);
    }
    // A whole number padded into a column reads back as itself.
    FUZZ_CHECK(ParseInt(IntText(whole)) == whole);
    if (whole >= 0) FUZZ_CHECK(ParseInt(ZeroPad(whole, 7)) == whole);
    FUZZ_CHECK(ParseInt(FixedRight(IntText(whole), 12)) == whole);

    for (const char* pattern : {"#,###,##0", "##,##0", "#,##0", "##0.00", "$#,###,##0", "0.0"})
        FormatNumber(value, pattern);
    FixedLeft(text, 25);
    Trim(text);
    // Latin-1 text survives the trip through the windows' text, but for
    // the control characters a name may never hold.
    std::string printable;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F && (u < 0x80 || u >= 0xA0)) printable += c;
    }
    FUZZ_CHECK(Utf8ToLatin1(Latin1ToUtf8(text)) == printable);
    Utf8ToLatin1(text);
    return 0;
}
