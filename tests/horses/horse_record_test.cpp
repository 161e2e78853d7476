/*
 * Holds HORSES.VD to its layout: records of 119 bytes laid end to end, numbered from 1, each
 * opening with its own three-digit number and closing with CR LF. A horse goes from HorseRecord to
 * text through FormatHorseRecord, into place through the write functions, and back through
 * ReadHorseText or LoadHorseRecord. Tests that touch the file each work in a TempDir of their own,
 * so they share no state. The last test checks only how a career record is worded.
 */
#include "horses/horse_record.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::MakeHorse;
using testing::PlainHorses;
using testing::TempDir;
using testing::WriteHorseFile;

TEST(HorseFile, CountsOnlyWholeRecords) {
    TempDir dir;
    EXPECT_EQ(CountHorses(dir.path()), 0);  // missing file
    std::string bytes;
    for (const auto& h : PlainHorses(100)) bytes += FormatHorseRecord(h);
    ASSERT_EQ(bytes.size(), 11900u);
    dir.WriteFile("HORSES.VD", bytes);
    EXPECT_EQ(CountHorses(dir.path()), 100);
    // Fifty stray bytes make 11,950, which is 100 whole records and a remainder. The count rounds
    // down, so an unfinished record adds no horse.
    dir.WriteFile("HORSES.VD", bytes + std::string(50, 'x'));
    EXPECT_EQ(CountHorses(dir.path()), 100);
    EXPECT_EQ(ReadHorseText(dir.path(), 101), "ZZZ");  // the trailing part is not a horse
}

TEST(HorseFile, ReadsRecordsAtTheirOffsetsAndZZZWhenMissing) {
    TempDir dir;
    EXPECT_EQ(ReadHorseText(dir.path(), 1), "ZZZ");
    EXPECT_FALSE(std::filesystem::exists(dir / "HORSES.VD"));  // never created
    WriteHorseFile(dir, PlainHorses(320));
    std::string first = ReadHorseText(dir.path(), 1);
    ASSERT_EQ(first.size(), 119u);
    EXPECT_EQ(first.substr(117), "\r\n");
    EXPECT_EQ(first.substr(0, 3), "001");
    // Positions count bytes from 1, so horse n starts at (n - 1) * 119 + 1: 299 * 119 = 35,581,
    // and one more gives 35,582.
    EXPECT_EQ(HorseRecordPosition(300), 35582);  // byte offset 35,581
    EXPECT_EQ(HorseRecordPosition(999), 118763);  // past the 16-bit range
    std::string whole = dir.ReadFile("HORSES.VD");
    EXPECT_EQ(ReadHorseText(dir.path(), 300), whole.substr(35581, 119));
    HorseRecord h;
    h.ClaimFlag = 3;
    ASSERT_TRUE(LoadHorseRecord(dir.path(), 300, h));
    EXPECT_EQ(h.Number, "300");
    EXPECT_EQ(h.ClaimFlag, 3);  // the caller's claim state is kept
    EXPECT_FALSE(LoadHorseRecord(dir.path(), 999, h));
}

TEST(HorseFile, ScansSkipEveryRecordThatIsNotItsOwnNumber) {
    TempDir dir;
    std::string bytes;
    for (const auto& h : PlainHorses(12)) bytes += FormatHorseRecord(h);
    // Record 3 with its number spoilt every way, record 9 with record 2's number.
    const std::string damages[] = {"abc", "   ", "000", "999", "013", "-03", std::string(3, '\0')};
    for (const std::string& number : damages) {
        std::string file = bytes;
        // Horse n starts at byte (n - 1) * 119, so these two lines hit the number columns of
        // records 3 and 9. The 002 names a real horse, yet it must be refused at position 9, or
        // horse 2 would be met twice.
        file.replace(2 * 119, 3, number);
        file.replace(8 * 119, 3, "002");
        EXPECT_FALSE(IsUsableHorseRecord(3, std::string_view(file).substr(2 * 119, 119))) << number;
        dir.WriteFile("HORSES.VD", file + "004ShortTornRecord");
        std::vector<int> visited;
        ASSERT_TRUE(ForEachHorse(dir.path(), [&](int n, std::string_view r) {
            EXPECT_TRUE(IsUsableHorseRecord(n, r));
            visited.push_back(n);
            return true;
        }));
        EXPECT_EQ(visited, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 10, 11, 12})) << number;
    }
    const std::string seven = FormatHorseRecord(MakeHorse(7, "Mariner"));
    EXPECT_TRUE(IsUsableHorseRecord(7, seven));
    EXPECT_FALSE(IsUsableHorseRecord(8, seven));
    EXPECT_FALSE(IsUsableHorseRecord(7, seven.substr(0, 118)));
    // The text 000 does agree with number 0 here, but horses count from 1, so agreement alone must
    // not make a record usable.
    EXPECT_FALSE(IsUsableHorseRecord(0, "000" + seven.substr(3)));
}

TEST(HorseFile, ParsesColumnsLeniently) {
    HorseRecord h = MakeHorse(7, "Mariner", "G");
    h.Earnings = 123456;
    h.Firsts = 3;
    h.Starts = 12;
    h.LastRaceNo = 4242;
    h.LastFinish6f = "03/08";
    std::string record = FormatHorseRecord(h);
    HorseRecord back = ParseHorseRecord(record);
    // The claim flag takes no part in the round trip; it is copied over so that the comparison
    // speaks for the columns.
    back.ClaimFlag = h.ClaimFlag;
    EXPECT_EQ(back, h);

    std::string blank = record;
    blank.replace(98, 4, "    ");  // starts
    EXPECT_EQ(ParseHorseRecord(blank).Starts, 0);
    std::string padded = record;
    padded.replace(98, 4, "0012");
    EXPECT_EQ(ParseHorseRecord(padded).Starts, 12);
    std::string letters = record;
    // Earnings fill the seven bytes from offset 41. Reading stops at the first letter, which
    // leaves 12 and drops the zeros after it.
    letters.replace(41, 7, "12abc00");  // letters stop the number
    EXPECT_EQ(ParseHorseRecord(letters).Earnings, 12);
    EXPECT_EQ(ParseHorseRecord(std::string(119, '\xff')).Earnings, 0);  // garbage never crashes
    EXPECT_EQ(ParseHorseRecord("012").Number, "012");                   // short text pads
}

TEST(HorseFile, FormatsFixedColumns) {
    HorseRecord h = MakeHorse(7, "A Thirty Character Horse Name!");
    h.Starts = 5;
    std::string r = FormatHorseRecord(h);
    ASSERT_EQ(r.size(), 119u);
    EXPECT_EQ(r.substr(0, 3), "007");
    // The name column is 25 wide, so these 30 characters are cut after "Horse "; a long name must
    // not push later columns along.
    EXPECT_EQ(r.substr(3, 25), "A Thirty Character Horse ");
    EXPECT_EQ(r[39], ' ');
    EXPECT_EQ(r.substr(41, 7), "0000000");
    EXPECT_EQ(r.substr(98, 4), "0005");
    EXPECT_EQ(r.substr(107, 10), "00/0000/00");
    EXPECT_EQ(r.substr(117), "\r\n");
}

TEST(HorseFile, WritesInPlaceAndNeverCreatesTheFile) {
    TempDir dir;
    EXPECT_FALSE(WriteHorseRecord(dir.path(), 1, MakeHorse(1, "Ghost")));
    EXPECT_FALSE(WriteHorseColumns(dir.path(), 1, 42, "0000100"));
    EXPECT_FALSE(std::filesystem::exists(dir / "HORSES.VD"));

    WriteHorseFile(dir, PlainHorses(3));
    std::string before = dir.ReadFile("HORSES.VD");
    ASSERT_TRUE(WriteHorseColumns(dir.path(), 2, 42, "0004321"));
    std::string after = dir.ReadFile("HORSES.VD");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Column 42 counts from 1, so it is offset 41 in the record. Horse 2 starts at byte 119,
        // which puts the seven digits at bytes 160 to 166.
        bool inside = i >= 119 + 41 && i < 119 + 48;
        if (!inside) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(after.substr(119 + 41, 7), "0004321");

    // Never past the end: the gap would fill with empty horses.
    EXPECT_FALSE(WriteHorseColumns(dir.path(), 4, 42, "0000001"));
    // Three bytes from column 118 would end at column 120, one past the record, and horse 3 is the
    // last, so the file would grow.
    EXPECT_FALSE(WriteHorseColumns(dir.path(), 3, 118, "xyz"));
    EXPECT_FALSE(WriteHorseRecord(dir.path(), 5, MakeHorse(5, "Too Far")));
    EXPECT_EQ(dir.ReadFile("HORSES.VD").size(), 3u * 119);
    // Count plus one starts exactly at the end of the file, so a new horse is appended there
    // without a gap; number 5 above would have skipped one.
    ASSERT_TRUE(WriteHorseRecord(dir.path(), CountHorses(dir.path()) + 1, MakeHorse(4, "Newcomer")));
    EXPECT_EQ(CountHorses(dir.path()), 4);
    EXPECT_EQ(ReadHorseText(dir.path(), 4).substr(0, 11), "004Newcomer");
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

// The one record line in both its wordings: the stable and the race sheet
// label it, a past performances heading puts it in parentheses.
TEST(HorseFile, RecordLineInBothWordings) {
    struct Case {
        std::int16_t starts, firsts, seconds, thirds, fourths;
        std::int32_t earnings;
        const char* labelled;
        const char* parenthesised;
    };
    // The counts run starts, firsts, seconds, thirds, fourths. The labelled wording puts two
    // spaces before the dollar sign, the other one; 999 takes no comma, 1234567 takes two.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, "Record: 0-0-0-0-0  $0", "(0-0-0-0-0) $0"},
        {12, 3, 2, 1, 0, 45600, "Record: 12-3-2-1-0  $45,600", "(12-3-2-1-0) $45,600"},
        {140, 30, 22, 18, 9, 1234567, "Record: 140-30-22-18-9  $1,234,567", "(140-30-22-18-9) $1,234,567"},
        {1, 0, 0, 0, 0, 999, "Record: 1-0-0-0-0  $999", "(1-0-0-0-0) $999"},
    };
    for (const Case& c : cases) {
        HorseRecord h = MakeHorse(7, "Seven");
        h.Starts = c.starts;
        h.Firsts = c.firsts;
        h.Seconds = c.seconds;
        h.Thirds = c.thirds;
        h.Fourths = c.fourths;
        h.Earnings = c.earnings;
        EXPECT_EQ(RecordLineText(h, RecordWording::Labelled), c.labelled);
        EXPECT_EQ(RecordLineText(h, RecordWording::Parenthesised), c.parenthesised);
        EXPECT_EQ(PastPerfSummaryText(h), c.parenthesised);
    }
}

}  // namespace
}  // namespace verdano
