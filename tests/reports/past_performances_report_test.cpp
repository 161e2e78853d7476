// A horse's past performances: the 40 newest, none at all, the printed
// sections, and damaged records passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/past_performances_report.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/past_performances.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::FakePrinter;
using testing::HistoryRecord;
using testing::TempDir;

// Writes small race histories to RACES.VD in a temporary folder and checks which records come back
// for a horse, in what order, and how they print. The state built here names the folder and the
// horse; LoadPastPerformances turns it into window lines, and those lines with the same state go
// to the printing code. NewestPastPerformances is tested directly with several horses in one read.
// Records are appended oldest first, so the newest stand at the end of the file, and Line gives
// the text expected for each.
MeetingState HorseIn(const TempDir& dir, const std::string& number) {
    MeetingState state;
    state.AppDir = dir.path();
    state.PastPerfHorseNo = number;
    state.PastPerfHorseName = "BOLD VENTURE           ";
    state.PastPerfColour = "B";
    state.PastPerfSummary = "(45-3-2-1-0) $45,600";
    return state;
}

// Drops the three-character horse number and the four-letter RACE mark, then keeps 80 characters,
// 81 with the "#". The race number lands at positions 1 to 5 and the distance code at 7 to 10,
// which the tests below cut out.
std::string Line(const std::string& record) { return "#" + record.substr(7, 80); }

TEST(PastPerformances, TheFortyNewestNewestFirst) {
    TempDir dir;
    std::string history;
    std::vector<std::string> ours;
    // Each race adds a record for 007 between records of 012 and 070, so the matching ones are
    // never next to each other and must be picked by the full number.
    for (int race = 1; race <= 45; ++race) {
        history += HistoryRecord("012", race, "6f  ", 200);
        const std::string record = HistoryRecord("007", race, race % 2 ? "1M  " : "1M-T", 230 + race);
        history += record;
        ours.push_back(record);
        history += HistoryRecord("070", race, "1M  ", 240);
    }
    dir.WriteFile("RACES.VD", history);
    FakeDialogs dialogs;
    const PastResView view = LoadPastPerformances(HorseIn(dir, "007"), dialogs);
    EXPECT_EQ(view.Caption, "Past Performances:  BOLD VENTURE           ");
    ASSERT_EQ(view.Lines.size(), 40u);
    // Index 44 - k walks back from race 45 at k = 0 to race 6 at k = 39; races 1 to 5 are the ones
    // dropped.
    for (int k = 0; k < 40; ++k) EXPECT_EQ(view.Lines[static_cast<std::size_t>(k)], Line(ours[static_cast<std::size_t>(44 - k)]));
    EXPECT_EQ(view.Lines[0].substr(1, 5), "00045");
    EXPECT_EQ(view.Lines[0].substr(7, 4), "1M  ");
    EXPECT_EQ(view.Lines[0].size(), 81u);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(PastPerformances, NoneAvailableAndThreeEmptySections) {
    TempDir dir;
    FakeDialogs dialogs;
    const MeetingState state = HorseIn(dir, "007");
    // Read before RACES.VD is written, so this is the missing-file case; the later read finds a
    // file with other horses only and must give the same line without a dialog.
    const PastResView missing = LoadPastPerformances(state, dialogs);
    EXPECT_EQ(missing.Lines, std::vector<std::string>{"  < No Past Performances Available >"});
    dir.WriteFile("RACES.VD", HistoryRecord("008", 1, "6f  ", 200) + HistoryRecord("070", 1, "6f  ", 210));
    const PastResView none = LoadPastPerformances(state, dialogs);
    EXPECT_EQ(none.Lines, missing.Lines);
    EXPECT_TRUE(dialogs.shown.empty());

    FakePrinter printer;
    // The placeholder line is passed in as if it were a race, yet it appears nowhere in the
    // expected print: the three headings stand over empty sections. The name's padding is also cut
    // to two blanks before the summary.
    EXPECT_TRUE(PrintPastPerformances(state, none.Lines, printer));
    const std::vector<std::string> expected = {
        "", "     Past Performances:  BOLD VENTURE  (45-3-2-1-0) $45,600", "", "",
        "Distance: 6 Furlongs", "--------------------", "", "", "",
        "Distance: 1 Mile", "----------------", "", "", "",
        "Distance: 1 Mile (on turf)", "--------------------------", "<new page>"};
    EXPECT_EQ(printer.lines, expected);
    EXPECT_EQ(printer.documents, 1);
}

TEST(PastPerformances, ATurfHorsePrintsUnderTheTurfHeadingOnly) {
    TempDir dir;
    const std::string older = HistoryRecord("007", 3, "1M-T", 231, 4, 9);
    const std::string newer = HistoryRecord("007", 18, "1M-T", 229, 11, 12);
    dir.WriteFile("RACES.VD", older + HistoryRecord("001", 3, "1M-T", 240) + newer);
    FakeDialogs dialogs;
    const MeetingState state = HorseIn(dir, "007");
    const PastResView view = LoadPastPerformances(state, dialogs);
    ASSERT_EQ(view.Lines.size(), 2u);
    const auto lines = PastPerformancesReportLines(state, view.Lines);
    // Sixteen fixed lines, the title block and the three headings with their blanks, and then the
    // two races, which start at index 16.
    ASSERT_EQ(lines.size(), 18u);
    // "#" and the race number, then everything after the distance code.
    EXPECT_EQ(lines[16], "#00018" + newer.substr(17, 70));
    EXPECT_EQ(lines[17], "#00003" + older.substr(17, 70));
    EXPECT_EQ(lines[16].size(), 76u);
    EXPECT_EQ(lines[14], "Distance: 1 Mile (on turf)");
    EXPECT_EQ(lines[5], "--------------------");
    EXPECT_EQ(lines[6], "");

    dialogs.answers = {Answer::No};
    EXPECT_FALSE(ConfirmPastPerformancesReport(dialogs));
    EXPECT_EQ(dialogs.shown.back().text, "Print the Past Performance report now?");
    EXPECT_EQ(dialogs.shown.back().title, "Past Perfomances");
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Question);
}

TEST(PastPerformances, DamagedRecordsArePassedOver) {
    TempDir dir;
    std::string bad = HistoryRecord("007", 2, "6f  ", 200);
    bad.replace(3, 4, "R?CE");
    std::string noEnd = HistoryRecord("007", 3, "6f  ", 200);
    // Position 93 must hold the record's end mark; blanking it alone is enough to have the record
    // passed over.
    noEnd[93] = ' ';
    // The last piece starts with the right horse number but breaks off after eight characters, so
    // only races 4 and 1 remain.
    dir.WriteFile("RACES.VD", HistoryRecord("007", 1, "6f  ", 200) + bad + noEnd +
                                  HistoryRecord("007", 4, "1M  ", 200) + "007RACE0");
    FakeDialogs dialogs;
    const PastResView view = LoadPastPerformances(HorseIn(dir, "007"), dialogs);
    ASSERT_EQ(view.Lines.size(), 2u);
    EXPECT_EQ(view.Lines[0].substr(1, 5), "00004");
    EXPECT_EQ(view.Lines[1].substr(1, 5), "00001");
    EXPECT_TRUE(dialogs.shown.empty());

    HorseRecord horse;
    // A fresh record prints zeros, not blanks. The order is starts, firsts, seconds, thirds,
    // fourths; the last stays 0 below because it is never set.
    EXPECT_EQ(PastPerfSummaryText(horse), "(0-0-0-0-0) $0");
    horse.Starts = 12; horse.Firsts = 3; horse.Seconds = 2; horse.Thirds = 1; horse.Earnings = 1234567;
    EXPECT_EQ(PastPerfSummaryText(horse), "(12-3-2-1-0) $1,234,567");
}

TEST(PastPerformances, OneReadFindsEveryHorseNewestFirstWhereverItsRacesAre) {
    // 001 fills its lines from the latest races; 002, which shares its first
    // two digits, and a number that is not three digits are found only at
    // the start of the file.
    TempDir dir;
    std::string history = HistoryRecord("002", 1, "6f  ", 200) + HistoryRecord("002", 2, "6f  ", 200) +
                          HistoryRecord("002", 3, "6f  ", 200) + HistoryRecord("9x9", 3, "6f  ", 200);
    // Odd races go to 001, so its two lines, 2999 and 2997, are found within the last four
    // records, while the others asked for need the search to go on to the front.
    for (int race = 4; race <= 3000; ++race) history += HistoryRecord(race % 2 ? "001" : "150", race, "1M  ", 230);
    dir.WriteFile("RACES.VD", history);
    // Lists come back in the order the horses are asked for, each with at most two lines; 002 has
    // three races and loses its oldest.
    const HorsesHistory found = NewestPastPerformances(dir.path(), {"001", "002", "9x9", "777"}, 2);
    ASSERT_TRUE(found.Exists && found.ReadOk);
    auto races = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(line.substr(1, 5));
        return out;
    };
    EXPECT_EQ(races(found.Lines[0]), (std::vector<std::string>{"02999", "02997"}));
    EXPECT_EQ(races(found.Lines[1]), (std::vector<std::string>{"00003", "00002"}));
    EXPECT_EQ(races(found.Lines[2]), (std::vector<std::string>{"00003"}));
    EXPECT_TRUE(found.Lines[3].empty());
}

// A history longer than the stretch read backwards first: a horse whose
// lines lie on both sides of it, one whose lines are all far back, damaged
// records of both on the way, and a torn record at the end. Each list is
// what a plain look back over every record gives.
TEST(PastPerformances, LinesFarBackAreTheSameAsALookBackOverEveryRecord) {
    TempDir dir;
    const int kRecords = 120000;  // about 11 MB
    std::string history;
    history.reserve(static_cast<std::size_t>(kRecords) * kHistoryRecordLength);
    for (int k = 0; k < kRecords; ++k) {
        // Ten records share a race number, which ends at 12000 and so still fits the five digits.
        const int race = k / 10 + 1;
        std::string horse = "150";
        // Gives 003 twenty early records, one of them damaged below; the next line adds three near
        // the end, for 22 usable in all.
        if (k % 1000 == 7 && k < 20000) horse = "003";               // far back
        if (k >= kRecords - 300 && k % 100 == 1) horse = "003";      // and lately
        // These never fall on a record given to 003, since k ends in 03 here and in 07 there; 58
        // records, 57 of them usable.
        if (k % 700 == 3 && k < 40000) horse = "004";                // far back only
        if (k == 500) horse = "9x9";
        std::string record = HistoryRecord(horse, race, k % 2 ? "1M  " : "6f  ", 200 + k % 50);
        if (k == 19007 || k == 35003) record[5] = 'X';  // "RXCE": passed over
        history += record;
    }
    // The torn piece goes only into the file; history keeps whole records, so the check below can
    // find record k by multiplying.
    dir.WriteFile("RACES.VD", history + "003RACE");
    const std::vector<std::string> asked = {"003", "004", "9x9", "150", "777"};
    // For 003, a limit of 5 takes the three late races and two early ones, while 25 and 40 both
    // run out at 22; 004 fills every limit from its early records alone.
    for (int limit : {5, 25, 40}) {
        const HorsesHistory found = NewestPastPerformances(dir.path(), asked, limit);
        ASSERT_TRUE(found.Exists && found.ReadOk);
        for (std::size_t h = 0; h < asked.size(); ++h) {
            std::vector<std::string> expected;
            for (int k = kRecords - 1; k >= 0 && static_cast<int>(expected.size()) < limit; --k) {
                // A view, so no record is copied during the scan; the offset is right only while
                // HistoryRecord returns exactly kHistoryRecordLength characters.
                const std::string_view record =
                    std::string_view(history).substr(static_cast<std::size_t>(k) * kHistoryRecordLength,
                                                     kHistoryRecordLength);
                if (record.substr(0, 3) == asked[h] && UsableHistoryRecord(record))
                    expected.push_back(Line(std::string(record)));
            }
            EXPECT_EQ(found.Lines[h], expected) << asked[h] << " limit " << limit;
        }
    }
}

}  // namespace
}  // namespace verdano
