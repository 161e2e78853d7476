/*
 * Turns a measured distance into a bracketed mark of four characters, by cutting the number into
 * whole lengths and a fraction and naming the band the fraction falls in.
 */
#include "racing/margins.h"

#include "platform/numbers.h"

namespace verdano {

namespace {
constexpr char kQuarter[] = "\xBC";
constexpr char kHalf[] = "\xBD";
constexpr char kThreeQuarters[] = "\xBE";
}  // namespace

std::string MarginText(std::string_view lengths) {
    // Worked in single precision, as the lengths were measured.
    const float x = static_cast<float>(ParseNumber(lengths));
    int whole = Int(x);
    const float fraction = x - static_cast<float>(whole);

    std::string sign;
    if (whole > 9) {
        // Long margins are whole lengths, halves up.
        whole = Int(static_cast<float>(whole) + fraction + 0.5f);
    } else if (fraction >= 0.75f) {
        sign = kThreeQuarters;
    } else if (fraction >= 0.5f) {
        sign = kHalf;
    } else if (fraction >= 0.25f) {
        sign = kQuarter;
    } else if (whole < 1) {
        // Calls measure in steps of 1/32 length, so below a quarter 5 to 7 steps give "nk", 3 or 4
        // "hd" and fewer "ns".
        if (fraction >= 0.15f) sign = "nk";
        else if (fraction >= 0.07f) sign = "hd";
        else sign = "ns";
    }

    std::string margin = whole > 0 ? std::to_string(whole) + sign : sign;
    std::string text = "(" + margin + ")   ";
    return text.substr(0, 4);
}

}  // namespace verdano
