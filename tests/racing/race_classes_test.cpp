// The class file: each class with its price and purse read back as written,
// shown as a past-performance line shows it, a damaged record skipped, and a
// later record of a race number over an earlier one.
#include "racing/race_classes.h"

#include <gtest/gtest.h>

#include "platform/side_file.h"

namespace verdano {
namespace {

TEST(RaceClasses, EachClassReadsBackAndShowsItsPriceOrPurse) {
    struct Case {
        RaceClassRecord record;
        const char* shown;
    } cases[] = {
        {{1, RaceClass::Allowance, 0, 20000}, "Alw 20000"},
        {{2, RaceClass::AllowanceMaiden, 0, 12000}, "Md Alw 12000"},
        {{3, RaceClass::Claiming, 50000, 16000}, "Clm 50000"},
        {{4, RaceClass::ClaimingMaiden, 25000, 10000, 7, -1}, "Md Clm 25000"},
        {{5, RaceClass::Claiming, 50000, 16000, 360, 1}, "Clm 50000"},
        {{99999, RaceClass::Stakes, 0, 68000}, "Stk 68000"},
    };
    for (const Case& c : cases) {
        const auto read = ReadRaceClassLine(RaceClassLine(c.record));
        ASSERT_TRUE(read) << c.shown;
        EXPECT_EQ(*read, c.record);
        EXPECT_EQ(RaceClassText(&*read), c.shown);
    }
    EXPECT_EQ(RaceClassText(nullptr), "-");
    // Lines that prove themselves but are no class record.
    for (const char* text : {"X 0000000 0020000 000 -", "A 000000 0020000 000 -", "A 0000000 002000a 000 -",
                             "A 0000000 0020000 000 T", "A 0000000 0020000 005 -", "A 0000000 0020000 005 X",
                             "A 0000000 0020000", ""})
        EXPECT_FALSE(ReadRaceClassLine(SideRecordLine(5, text))) << text;
}

TEST(RaceClasses, TheFileSkipsDamageAndALaterRecordStandsOverAnEarlier) {
    std::string file = std::string(kClassesHeading) + "\r\n";
    file += RaceClassLine({7, RaceClass::Claiming, 50000, 16000}) + "\r\n";
    std::string damaged = RaceClassLine({8, RaceClass::Stakes, 0, 68000});
    damaged[8] = '9';
    file += damaged + "\r\n";
    file += RaceClassLine({9, RaceClass::Allowance, 0, 20000}) + "\r\n";
    file += RaceClassLine({7, RaceClass::AllowanceMaiden, 0, 12000}) + "\r\n";  // the numbering started again
    const ReadRaceClassesResult read = ReadRaceClassesIn(file);
    EXPECT_FALSE(read.Newer);
    EXPECT_EQ(read.Classes.Count(), 2);
    ASSERT_NE(read.Classes.Find(7), nullptr);
    EXPECT_EQ(read.Classes.Find(7)->Class, RaceClass::AllowanceMaiden);
    EXPECT_EQ(read.Classes.Find(8), nullptr);
    EXPECT_EQ(read.Classes.Find(9)->Purse, 20000);
    for (int race : {0, -1, 10, 100000}) EXPECT_EQ(read.Classes.Find(race), nullptr) << race;
    EXPECT_TRUE(ReadRaceClassesIn("VERDANO CLASSES 2\r\n").Newer);
}

}  // namespace
}  // namespace verdano
