/*
 * Checks the hall of fame kept in a game directory: seasons are added, read back, damaged on
 * purpose, erased on request and printed. Two helpers build a small season and its standings, and
 * the tests vary the price, the profit and the last race number through them. Each test that
 * writes files works in its own temporary directory, so no hall carries over to the next.
 */
#include "game/hall_of_fame.h"

#include <gtest/gtest.h>

#include "game/reset_horses.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::TempDir;

// The name is padded to 25 characters and must come back from the hall without the padding. Seat 2
// stands both in the profit row and in Best, which is how the payoff line comes to name Ann.
SeasonStandings StandingsWith(int bestPrice, std::int64_t profit) {
    SeasonStandings s;
    HorseSeason h;
    h.Horse = 4;
    h.Name = "Quiet Harbour";
    h.Name.resize(25, ' ');
    h.Earnings = 91200;
    s.Horses.push_back(h);
    BettorSeason b;
    b.Seat = 2;
    b.Name = "Ann";
    b.Bet = 1000;
    b.Returned = 1000 + profit;
    s.ByProfit.push_back(b);
    s.Best = {2, 77, bestPrice, 4};
    return s;
}

// Two of these seasons differ only in the last race number, so that alone must make them distinct
// to the hall.
Season EndedAt(std::int32_t lastRace) {
    Season season = StartSeason(5);
    SeasonRace r;
    r.RaceNumber = lastRace;
    r.Settled = true;
    season.Races.push_back(r);
    return season;
}

TEST(HallOfFame, SeasonsGoInOnceAndTheListsKeepTheBest) {
    TempDir dir;
    // Prices rise from 100 to 1200 and profits from -50 to 60, so the best entries arrive last and
    // must push out earlier ones.
    for (int k = 1; k <= 12; ++k) ASSERT_TRUE(AddSeasonToHall(dir.path(), EndedAt(100 * k), StandingsWith(100 * k, 10 * k - 60)));
    // The same season's end again (a second window, a reload) adds nothing.
    ASSERT_TRUE(AddSeasonToHall(dir.path(), EndedAt(300), StandingsWith(99999, 99999)));
    const HallOfFame hall = ReadHall(dir.path());
    EXPECT_EQ(hall.Skipped, 0);
    ASSERT_EQ(hall.Champions.size(), 12u);
    EXPECT_EQ(hall.Champions[0].Horse, "Quiet Harbour");
    EXPECT_EQ(hall.Champions[0].Earnings, 91200);
    ASSERT_EQ(hall.Payoffs.size(), static_cast<std::size_t>(kHallListed));
    EXPECT_EQ(hall.Payoffs.front().Price, 1200);
    // Twelve seasons for ten places drop the prices 100 and 200. The same cut leaves k = 3 as the
    // last bettor, with 10 * 3 - 60 = -30.
    EXPECT_EQ(hall.Payoffs.back().Price, 300);
    ASSERT_EQ(hall.Bettors.size(), static_cast<std::size_t>(kHallListed));
    EXPECT_EQ(hall.Bettors.front().Profit, 60);
    EXPECT_EQ(hall.Bettors.back().Profit, -30);  // a loss is kept with its sign
    EXPECT_EQ(hall.Bettors.front().ReturnThousandths, 1060);
    const auto lines = HallLines(hall, dir.path());
    // A stored price of 1200 prints as $120.00, so prices count tenths of a dollar.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  $120.00 for $2 to exacta, Ann, RACE00077"), lines.end());
    EXPECT_EQ(HallText(ParseHall(HallText(hall))), HallText(hall));
}

TEST(HallOfFame, ADamagedRecordIsSkippedAndANewerFileReadNotAtAll) {
    TempDir dir;
    ASSERT_TRUE(AddSeasonToHall(dir.path(), EndedAt(40), StandingsWith(250, 10)));
    std::string bytes = dir.ReadFile(kHallFileName);
    ASSERT_EQ(bytes.size(), 4 * kHallRecordLength);  // heading, champion, payoff, bettor
    // Spoils the second record, the champion. Records have a fixed length, so the payoff and
    // bettor after it still line up.
    bytes[kHallRecordLength + 3] = 'x';
    HallOfFame hall = ParseHall(bytes);
    EXPECT_EQ(hall.Skipped, 1);
    EXPECT_TRUE(hall.Champions.empty());
    EXPECT_EQ(hall.Payoffs.size(), 1u);
    bytes = dir.ReadFile(kHallFileName);
    // Puts 14 characters in place of 14, so the record boundaries do not move and only the heading
    // is wrong.
    bytes.replace(0, 14, "VERDANO HALL 9");
    EXPECT_EQ(ParseHall(bytes).Skipped, 4);  // its checksum no longer holds: no heading, nothing trusted
    EXPECT_TRUE(ParseHall(bytes).Champions.empty());
}

// Reset Horses asks about the hall only when there is one, keeps it by
// default, and erases it on No.
TEST(HallOfFame, ResetHorsesKeepsTheHallUnlessTold) {
    struct Case {
        Answer keep;
        bool kept;
    } cases[] = {{Answer::Yes, true}, {Answer::No, false}};
    for (const Case& c : cases) {
        TempDir dir;
        testing::WriteHorseFile(dir, testing::PlainHorses(6));
        ASSERT_TRUE(AddSeasonToHall(dir.path(), EndedAt(40), StandingsWith(250, 10)));
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        // The answers go to the questions in order, and the third settles the hall's fate.
        fakes.dialogs.answers = {Answer::Yes, Answer::No, c.keep};
        ResetHorses(state, fakes.ports);
        ASSERT_EQ(fakes.dialogs.shown.size(), 3u);
        EXPECT_EQ(fakes.dialogs.shown[2].text, kResetKeepHall);
        EXPECT_EQ(fakes.dialogs.shown[2].defaultButton, Answer::Yes);
        EXPECT_EQ(std::filesystem::exists(dir / kHallFileName), c.kept);
    }
    TempDir none;
    testing::WriteHorseFile(none, testing::PlainHorses(6));
    testing::FakePorts fakes;
    MeetingState state;
    state.AppDir = none.path();
    fakes.dialogs.answers = {Answer::Yes, Answer::No};
    ResetHorses(state, fakes.ports);
    EXPECT_EQ(fakes.dialogs.shown.size(), 2u);
}

TEST(HallOfFame, PrintsItsRowsWhenAsked) {
    testing::FakePorts fakes;
    const std::vector<std::string> lines(60, "row");
    fakes.dialogs.answers = {Answer::No};
    EXPECT_FALSE(PrintHallOfFame(fakes.dialogs, fakes.printer, lines));
    EXPECT_TRUE(PrintHallOfFame(fakes.dialogs, fakes.printer, lines));
    EXPECT_EQ(fakes.dialogs.shown.back().text, kPrintHallOfFame);
}

}  // namespace
}  // namespace verdano
