/*
 * Pins down the exact text MarginText returns for a gap given as a decimal string of lengths. One
 * table and a sweep build that string from pixels through PixelsAsLengths; the other table passes
 * strings directly.
 */
#include "racing/margins.h"

#include <gtest/gtest.h>

#include <string>

namespace verdano {
namespace {

// The lengths text as a call stores it for a gap in pixels (32 to a length).
std::string PixelsAsLengths(int pixels) {
    char buffer[32];
    // Scaling by 1/32 is exact here, so only %.7g rounds: 3231 pixels is 100.96875, stored as
    // 100.9688.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(static_cast<float>(pixels) * 0.03125f));
    return buffer;
}

TEST(MarginText, GapsInPixels) {
    struct Case { int pixels; const char* margin; };
    // From ten lengths up, whole numbers round half up: 335 pixels (10.46875) gives 10, 336 (10.5)
    // gives 11. Three digits leave no room for the closing bracket.
    const Case cases[] = {
        {0, "(ns)"},       {1, "(ns)"},       {2, "(ns)"},       {3, "(hd)"},
        {4, "(hd)"},       {5, "(nk)"},       {7, "(nk)"},       {8, "(\xBC) "},
        {15, "(\xBC) "},   {16, "(\xBD) "},   {23, "(\xBD) "},   {24, "(\xBE) "},
        {31, "(\xBE) "},   {32, "(1) "},      {40, "(1\xBC)"},   {80, "(2\xBD)"},
        {96, "(3) "},      {120, "(3\xBE)"},  {319, "(9\xBE)"},  {320, "(10)"},
        {335, "(10)"},     {336, "(11)"},     {400, "(13)"},     {3231, "(101"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarginText(PixelsAsLengths(c.pixels)), c.margin) << c.pixels << " pixels";
    }
}

TEST(MarginText, LengthsAsText) {
    struct Case { const char* lengths; const char* margin; };
    // Empty text counts as no gap.
    const Case cases[] = {
        {"0", "(ns)"},     {"0.0625", "(ns)"}, {"0.07", "(hd)"},  {"0.125", "(hd)"},
        {"0.15", "(nk)"},  {"0.25", "(\xBC) "}, {"2.5", "(2\xBD)"}, {"3", "(3) "},
        {"9.75", "(9\xBE)"}, {"10", "(10)"},  {"12.5", "(13)"},  {"12.49", "(12)"},
        {".5", "(\xBD) "}, {"", "(ns)"},
    };
    for (const Case& c : cases) EXPECT_EQ(MarginText(c.lengths), c.margin) << c.lengths;
}

TEST(MarginText, AlwaysFourCharacters) {
    // Step 7 shares no factor with 32, so every 1/32 fraction of a length occurs.
    for (int pixels = 0; pixels < 5000; pixels += 7)
        EXPECT_EQ(MarginText(PixelsAsLengths(pixels)).size(), 4u) << pixels;
}

}  // namespace
}  // namespace verdano
