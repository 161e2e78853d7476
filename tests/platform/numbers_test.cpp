/*
 * Runs the number readers, the rounding functions and the text formatters over tables of inputs
 * and expected results, and prints the input of a case that fails. These checks compare return
 * values and need no set-up, so they share nothing. The last test is the exception: it changes the
 * process-wide numeric locale and must put it back before it ends.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/text_format.h"

namespace verdano {
namespace {

TEST(Numbers, IntIsTheFloorAndNearestRoundsHalvesToEven) {
    struct Case { double x; int floor; long long nearest; };
    // Halves beside even and odd numbers show the rule: 2.5 goes down to 2 while 3.5 goes up to 4.
    // The negatives tell floor from truncation: -7.2 gives -8, not -7.
    const Case cases[] = {
        {2.5, 2, 2}, {3.5, 3, 4}, {-0.5, -1, 0}, {-1.5, -2, -2}, {0.49, 0, 0},
        {7.0, 7, 7}, {-7.2, -8, -7}, {12.5, 12, 12}, {13.5, 13, 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Int(c.x), c.floor) << c.x;
        EXPECT_EQ(Nearest(c.x), c.nearest) << c.x;
    }
    EXPECT_EQ(Int(-0.5f), -1);
    // A fraction just under 1 times 12 stays below 12 even in single precision, so the result does
    // not step past 11.
    EXPECT_EQ(Int(0.9999999f * 12), 11);
}

TEST(Numbers, ParseNumberReadsLikeTheGame) {
    struct Case { const char* text; double value; };
    // The longest leading number counts and the rest is ignored, so "1.2.3" gives 1.2; text with
    // no number at its start gives 0.
    const Case cases[] = {
        {"12abc", 12}, {"abc", 0}, {"2.9", 2.9}, {"", 0}, {"  0012", 12}, {"-5", -5},
        {"+7", 7}, {"1.2.3", 1.2}, {"   ", 0}, {"99999.5", 99999.5}, {"-", 0}, {".5", 0.5},
        {"00/00", 0}, {"03/08", 3}, {"12 34", 12},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << c.text;
    EXPECT_EQ(ParseInt("0010000"), 10000);
    // ParseInt rounds halves to even instead of cutting: 3.5 gives 4, which truncation would not.
    EXPECT_EQ(ParseInt("2.5"), 2);
    EXPECT_EQ(ParseInt("3.5"), 4);

    // Length does not stop the reading: only a character that cannot continue the number.
    const std::string digits72 = "1" + std::string(71, '0');
    EXPECT_DOUBLE_EQ(ParseNumber(digits72), 1e71);
    // The added digit makes the value ten times larger; the 5 itself is too small for a double of
    // this size to hold.
    EXPECT_DOUBLE_EQ(ParseNumber(digits72 + "5x"), 1e72 + 5);
    EXPECT_DOUBLE_EQ(ParseNumber("-" + digits72 + ".25"), -1e71);
    EXPECT_DOUBLE_EQ(ParseNumber(std::string(90, '0') + "42abc"), 42);
    EXPECT_DOUBLE_EQ(ParseNumber("0." + std::string(80, '0') + "3"), 3e-81);
    EXPECT_DOUBLE_EQ(ParseNumber("2." + std::string(100, '5')), 2.5555555555555555);
    EXPECT_EQ(ParseNumber("1" + std::string(400, '0')), HUGE_VAL);
    EXPECT_EQ(ParseNumber("-1" + std::string(400, '0')), -HUGE_VAL);
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ParseInt(digits72), 2147483647);
}

TEST(TextFormat, PatternsAsTheGameShowsThem) {
    struct Case { double value; const char* pattern; const char* text; };
    // A # leaves out a missing digit where a 0 forces one, so zero is empty under "##,###,###". A
    // pattern shorter than the number drops no digits, and the minus goes before the dollar sign.
    const Case cases[] = {
        {1234567, "#,###,##0", "1,234,567"}, {0, "#,###,##0", "0"}, {999, "#,###,##0", "999"},
        {68000, "##,##0", "68,000"}, {40000, "##,##0", "40,000"}, {1000, "#,##0", "1,000"},
        {7.3, "##0.00", "7.30"}, {0, "##0.00", "0.00"}, {12.7, "###0.00", "12.70"},
        {123.4, "####0.00", "123.40"}, {1234.5, "#,##0.00", "1,234.50"},
        {-300, "$#,###,##0", "-$300"}, {100000, "$#,###,##0", "$100,000"},
        {0, "##,###,###", ""}, {1234567, "##,###,###", "1,234,567"},
        {42, "00000", "00042"}, {0, "00000", "00000"}, {0, "###0", "0"}, {25, "###0", "25"},
        {2.675, "##0.00", "2.68"}, {0.05, "##0.00", "0.05"}, {-2.5, "##0.00", "-2.50"},
        {10000000, "#,###,##0", "10,000,000"},
        {45.5, "##0.0", "45.5"}, {100, "##0.0", "100.0"}, {0, "##0.0", "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(TextFormat, FixedWidthFields) {
    EXPECT_EQ(FixedLeft("Zephyr", 8), "Zephyr  ");
    EXPECT_EQ(FixedLeft("A very long horse name indeed", 25), "A very long horse name in");
    EXPECT_EQ(FixedRight("42", 5), "   42");
    EXPECT_EQ(FixedRight("123456", 3), "456");
    EXPECT_EQ(Trim("  Human One  "), "Human One");
    EXPECT_EQ(Trim("    "), "");
    EXPECT_EQ(TrimRight("Bay   "), "Bay");
    EXPECT_EQ(ZeroPad(7, 3), "007");
    EXPECT_EQ(ZeroPad(0, 7), "0000000");
}

}  // namespace
}  // namespace verdano

#include <clocale>

namespace verdano {
namespace {

TEST(Numbers, ReadingIgnoresTheDesktopLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    // The test command generates de_DE.UTF-8, so the decimal comma is always tried.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_TRUE(switched) << "no de_DE.UTF-8 locale: run scripts/deps.sh test";
    // A reader that followed the locale would stop at the point and give 2.
    EXPECT_DOUBLE_EQ(ParseNumber("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(ParseNumber("-0.9375"), -0.9375);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace verdano
