// The race sheet: its lines for five and twelve runners, where page one
// ends, page two's heading, and a missing history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_format.h"
#include "reports/morning_line.h"
#include "reports/race_sheet.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::FakePrinter;
using testing::HistoryRecord;
using testing::TempDir;

MeetingState Field(const TempDir& dir, int runners) {
    MeetingState state = testing::RaceOf(runners);
    state.AppDir = dir.path();
    state.View.DistanceText = "1 Mile";
    state.View.ConditionsText = "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward";
    return state;
}

// Runner 1 gets " 2-1", runner 2 " 3-1" and runner 3 " 4-1". The leading blank must not reach the
// sheet, whose headings read "(2-1)" and "(4-1)".
std::vector<std::string> Odds(int runners) {
    std::vector<std::string> odds;
    for (int i = 0; i < runners; ++i) odds.push_back(" " + std::to_string(i + 2) + "-1");
    return odds;
}

// Ten races of every runner, and of a horse outside the field.
void WriteHistory(const TempDir& dir, int runners, int races = 10) {
    std::string history;
    for (int race = 1; race <= races; ++race) {
        // The time differs by runner, 231 for runner 1 and 232 for runner 2, so a record placed
        // under the wrong horse would not match the expected text.
        for (int i = 1; i <= runners; ++i) history += HistoryRecord(ZeroPad(i, 3), race, "1M  ", 230 + i);
        // Horse 099 is not in the field. If its records were picked up, the line counts asserted
        // below would come out too high.
        history += HistoryRecord("099", race, "6f  ", 200);
    }
    dir.WriteFile("RACES.VD", history);
}

TEST(RaceSheet, FiveRunnersMakeFortyEightLinesOnOnePage) {
    TempDir dir;
    WriteHistory(dir, 5);
    MeetingState state = Field(dir, 5);
    state.RaceField[2].Name = "Maple Syrup Sunday";
    state.RaceField[2].Name.resize(25, ' ');
    state.RaceField[2].Starts = 14;
    state.RaceField[2].Firsts = 4;
    state.RaceField[2].Seconds = 3;
    state.RaceField[2].Thirds = 2;
    state.RaceField[2].Fourths = 1;
    state.RaceField[2].Earnings = 123456;
    FakeDialogs dialogs;
    const RaceSheet sheet = BuildRaceSheet(state, Odds(5), dialogs);
    ASSERT_EQ(sheet.Lines.size(), 48u);
    EXPECT_EQ(sheet.SheetBreak, 200);
    EXPECT_EQ(sheet.Lines[0], "RACE SHEET:  Race #12  (1 Mile - On Dirt)");
    EXPECT_EQ(sheet.Lines[1], "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward");
    EXPECT_EQ(sheet.Lines[2], " ");
    EXPECT_EQ(sheet.Lines[3], " ");
    EXPECT_EQ(sheet.Lines[4], "   1 - " + FixedLeft("HORSE 1  (2-1)", 35) + "     Record: 0-0-0-0-0  $0");
    EXPECT_EQ(sheet.Lines[22], "   3 - " + FixedLeft("MAPLE SYRUP SUNDAY  (4-1)", 35) +
                                   "     Record: 14-4-3-2-1  $123,456");
    // Seven races, newest first, with the race number's last three digits.
    const std::string newest = HistoryRecord("001", 10, "1M  ", 231);
    EXPECT_EQ(sheet.Lines[5], "#" + newest.substr(9, 78));
    EXPECT_EQ(sheet.Lines[5].substr(0, 4), "#010");
    EXPECT_EQ(sheet.Lines[11].substr(0, 4), "#004");
    EXPECT_TRUE(dialogs.shown.empty());

    dialogs.answers = {Answer::No};
    EXPECT_FALSE(ConfirmRaceSheet(sheet, dialogs));
    EXPECT_EQ(dialogs.shown[0].text, "The Race Sheet is one page long.  Print the Race Sheet now?");
    EXPECT_EQ(dialogs.shown[0].title, "Print Race Sheet");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.shown[0].buttons, Buttons::YesNo);

    FakePrinter printer;
    EXPECT_TRUE(PrintRaceSheet(sheet, printer));
    // The conditions print as the board's two lines, and the field's early
    // order after the last runner.
    ASSERT_EQ(printer.lines.size(), 52u);
    EXPECT_EQ(printer.lines[1], "ALLOWANCE Purse $20,000");
    EXPECT_EQ(printer.lines[2], "3-Year-Olds and Upward");
    // Each past race printed with its figure and class: a mile on dirt in
    // 1:36.40 before the class file, 2.7 seconds under the par of 1:39.10,
    // is 72 + 27, and the variant of its run, whose races all ran alike,
    // takes the 27 off again (the twelve-runner sheet's fourth race, with too
    // short a run for a variant, keeps 99); the runner line prints as the
    // window shows it.
    EXPECT_EQ(printer.lines[6], sheet.Lines[5] + "   72  -");
    EXPECT_EQ(printer.lines[5], sheet.Lines[4]);
    EXPECT_EQ(printer.lines[49], " ");
    EXPECT_EQ(printer.lines[50], "Early: 1 (Front), 2 (Front), 3 (Front), 4 (Front), 5 (Front)");
    EXPECT_EQ(printer.lines.back(), "<new page>");
    EXPECT_EQ(printer.pages, 1);
}

// The runner whose block holds a row: its own line and its races; none above the first.
TEST(RaceSheet, EachRowBelongsToTheRunnerAboveIt) {
    TempDir dir;
    WriteHistory(dir, 12);
    FakeDialogs dialogs;
    const RaceSheet sheet = BuildRaceSheet(Field(dir, 12), Odds(12), dialogs);
    const std::pair<int, int> rows[] = {{0, -1}, {2, -1}, {3, -1}, {4, 0}, {5, 0}, {11, 0}, {12, 0},
                                        {13, 1}, {58, 6}, {110, 11}, {500, 11}};
    for (const auto& [row, entry] : rows) EXPECT_EQ(RaceSheetEntryAt(sheet, row), entry) << row;
}

TEST(RaceSheet, TwelveRunnersBreakAfterTheSixthRunner) {
    TempDir dir;
    WriteHistory(dir, 12);
    MeetingState state = Field(dir, 12);
    state.TrackSurface = Surface::Turf;
    FakeDialogs dialogs;
    const RaceSheet sheet = BuildRaceSheet(state, Odds(12), dialogs);
    ASSERT_EQ(sheet.Lines.size(), 111u);
    EXPECT_EQ(sheet.SheetBreak, 57);
    EXPECT_EQ(sheet.Lines[0], "RACE SHEET:  Race #12  (1 Mile - On Turf)");
    EXPECT_EQ(sheet.Lines[56].substr(0, 4), "#004");  // the sixth runner's last race
    EXPECT_EQ(sheet.Lines[58].substr(0, 7), "   7 - ");

    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(ConfirmRaceSheet(sheet, dialogs));
    EXPECT_EQ(dialogs.shown[0].text, "The Race Sheet is two pages long.  Print the Race Sheet now?");

    FakePrinter printer;
    EXPECT_TRUE(PrintRaceSheet(sheet, printer));
    // 111 lines, one more for the second conditions line, the page break and
    // page two's three headings (the conditions on two lines), the last page.
    // and the early order after a blank line.
    ASSERT_EQ(printer.lines.size(), 111u + 1 + 1 + 4 + 2 + 1);
    EXPECT_EQ(printer.lines[57], sheet.Lines[56] + sheet.PrintedExtras[56]);
    EXPECT_EQ(sheet.PrintedExtras[56], "   99  -");
    const std::vector<std::string> pageTwo(printer.lines.begin() + 58, printer.lines.begin() + 64);
    EXPECT_EQ(pageTwo, (std::vector<std::string>{"<new page>", "RACE SHEET:  Race #12  (1 Mile)",
                                                 "ALLOWANCE Purse $20,000", "3-Year-Olds and Upward",
                                                 "", " "}));
    EXPECT_EQ(printer.lines[64], sheet.Lines[58]);
    EXPECT_EQ(printer.lines[printer.lines.size() - 2].substr(0, 7), "Early: ");
    EXPECT_EQ(printer.pages, 2);
}

TEST(RaceSheet, RunnersWithoutHistoryAndAMissingFile) {
    TempDir dir;
    WriteHistory(dir, 2, 3);  // runners 1 and 2 have three races, 3 to 5 none
    FakeDialogs dialogs;
    const RaceSheet sheet = BuildRaceSheet(Field(dir, 5), Odds(5), dialogs);
    // Every runner has a blank and a heading, which makes 2 * 5. The other nine lines are three
    // races for each of two runners and one notice for each of the three without history.
    ASSERT_EQ(sheet.Lines.size(), 3u + 2 * 5 + 3 * 3);
    EXPECT_EQ(sheet.Lines[14].substr(0, 7), "   3 - ");
    EXPECT_EQ(sheet.Lines[15], "  < No Past Performances Available >");
    EXPECT_TRUE(dialogs.shown.empty());

    TempDir empty;
    // A missing file differs from a runner without history: it shows a box and leaves the sheet
    // with no lines at all, not even the title.
    const RaceSheet none = BuildRaceSheet(Field(empty, 5), Odds(5), dialogs);
    EXPECT_TRUE(none.Lines.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "No past performance history file exists.  At least one race has to be run first.");
    EXPECT_EQ(dialogs.shown[0].title, "Cannot Print Report");
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    FakePrinter printer;
    // Printing an empty sheet still succeeds and only ends the page, so a caller cannot tell from
    // the result that nothing was printed.
    EXPECT_TRUE(PrintRaceSheet(none, printer));
    EXPECT_EQ(printer.lines, std::vector<std::string>{"<new page>"});
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

// With the tote board the printed sheet gives each runner's morning line
// after its record, the one the board shows; the window's lines and every
// other printed line are the classic sheet's.
TEST(RaceSheet, TheMorningLinePrintsOnlyWithTheToteBoard) {
    TempDir dir;
    WriteHistory(dir, 5);
    MeetingState state = Field(dir, 5);
    state.RaceField[2].Starts = 14;
    state.RaceField[2].Firsts = 6;
    state.RaceField[2].Earnings = 123456;
    FakeDialogs dialogs;
    const RaceSheet classic = BuildRaceSheet(state, Odds(5), dialogs);
    state.ExoticWagers = true;
    const RaceSheet withLine = BuildRaceSheet(state, Odds(5), dialogs);
    EXPECT_EQ(withLine.Lines, classic.Lines);
    bool ok = false;
    const std::vector<LineOdds> line = ReadMorningLine(state, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(withLine.PrintedExtras.size(), classic.PrintedExtras.size());
    int marked = 0;
    for (std::size_t row = 0; row < withLine.Lines.size(); ++row) {
        const int entry = RaceSheetEntryAt(withLine, static_cast<int>(row));
        const bool runnerLine = entry >= 0 && withLine.Lines[row].rfind("   " + std::to_string(entry + 1) + " - ", 0) == 0;
        if (runnerLine) {
            EXPECT_EQ(classic.PrintedExtras[row], "");
            EXPECT_EQ(withLine.PrintedExtras[row], "   M/L " + line[static_cast<std::size_t>(entry)].Text);
            ++marked;
        } else {
            EXPECT_EQ(withLine.PrintedExtras[row], classic.PrintedExtras[row]) << row;
        }
    }
    EXPECT_EQ(marked, 5);
    // The record with six wins is the line's favourite.
    for (int i = 0; i < 5; ++i) EXPECT_GE(line[2].Chance(), line[static_cast<std::size_t>(i)].Chance());
    FakePrinter printer;
    ASSERT_TRUE(PrintRaceSheet(withLine, printer));
    EXPECT_EQ(printer.lines[5], withLine.Lines[4] + "   M/L " + line[0].Text);
}

}  // namespace
}  // namespace verdano
