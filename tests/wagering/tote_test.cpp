// The tote board's rules: the odds at each stage of a race's betting, each
// ticket's odds when bought, the late-money mark and the exacta will-pays;
// none of it is kept with the exotic wagers off.
#include "wagering/tote.h"

#include <gtest/gtest.h>

#include "platform/text_format.h"
#include "support/fakes.h"
#include "wagering/bets.h"
#include "wagering/bets_report.h"
#include "wagering/entries.h"
#include "wagering/odds.h"
#include "wagering/pools.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::RaceOf;
using testing::TempDir;

TEST(ToteRules, LateMoneyIsOddsFallingByHalfOrMore) {
    struct Case {
        float before, after;
        bool late;
    } cases[] = {
        {4.0f, 2.0f, true},   // 4-1 to 2-1: exactly half
        {4.0f, 2.1f, false},  // not quite
        {4.0f, 1.0f, true},
        {2.0f, 2.0f, false},  // unchanged
        {2.0f, 3.0f, false},  // drifted out
        {0.4f, 0.2f, true},   // 2-5 to 1-5
        {99.0f, 50.0f, false},
        {99.0f, 49.5f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLateMoney(c.before, c.after), c.late) << c.before << " to " << c.after;
}

TEST(ToteRules, ExactaWillPaysAreTheResultsPrices) {
    MeetingState s = RaceOf(5);
    s.ExactaPool = 1000;
    const int f = s.FieldSize;
    // Winner 1 (entry 0): its column is f + 4; each row is the runner second.
    s.PoolAmounts(1, f + 4) = 100;   // 1-2: 1000 x 20 / 100 = 200 dimes
    s.PoolAmounts(2, f + 4) = 3;     // 1-3: 6666.6 dimes, cut to the dime
    s.PoolAmounts(3, f + 4) = 20000; // 1-4: 1 dime, paid the least 2.10
    s.PoolAmounts(4, f + 4) = 0;     // 1-5: nobody backed it
    s.PoolAmounts(0, f + 4) = 50;    // one runner twice never counts
    struct Case {
        int winner, second;
        std::int32_t dimes;
        const char* text;
    } cases[] = {
        {0, 1, 200, "20.00"}, {0, 2, 6666, "666.60"}, {0, 3, 21, "2.10"}, {0, 4, 0, " --- "}, {0, 0, 0, " --- "},
        {-1, 1, 0, " --- "},  {0, 5, 0, " --- "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExactaWillPayDimes(s, c.winner, c.second), c.dimes) << c.winner << "-" << c.second;
        EXPECT_EQ(WillPayText(ExactaWillPayDimes(s, c.winner, c.second)), c.text);
    }
    EXPECT_EQ(WillPayText(12046), "1,204.60");
    // The grid's 1-2 is what the pool view shows for it.
    EXPECT_EQ(PoolFigure(s, f + 4, 1), "20.00");
}

class ToteRace : public ::testing::Test {
protected:
    TempDir dir;
    FakePorts fakes;
    MeetingState s;
    void SetUp() override {
        s = RaceOf(8, 1);
        s.AppDir = dir.path();
        s.ExoticWagers = true;
    }
};

TEST_F(ToteRace, StagesFollowTheWindowEachSeatAndTheOff) {
    LoadEntries(s, fakes.ports);
    const ToteHistory& t = s.Tote;
    ASSERT_GE(t.Stages.size(), 1u);
    EXPECT_EQ(t.Stages[0].What, OddsStage::Kind::Opened);
    // Seat 4 bets as the window opens, after the crowd's line is taken.
    ASSERT_EQ(s.BetCount, 1);
    ASSERT_EQ(t.Stages.size(), 2u);
    EXPECT_EQ(t.Stages[1].Seat, 4);
    for (int i = 0; i < s.FieldSize; ++i) EXPECT_EQ(t.Stages[1].Ratio[i], BoardRatio(s, i));

    // Ann bets twice with another seat's bet between: her stage is the last,
    // after her latest bet, and she has only one.
    s.CurrentPlayer = 1;
    ASSERT_TRUE(PlaceBet(s, fakes.dialogs, 1, 2, "500"));
    const std::string boughtFirst = OddsText(BoardRatio(s, 2));
    RecordBet(s, 4, 50, 1, 5);
    ASSERT_TRUE(PlaceBet(s, fakes.dialogs, 2, 6, "20"));
    ASSERT_EQ(t.Stages.size(), 3u);
    EXPECT_EQ(t.Stages[1].Seat, 4);
    EXPECT_EQ(t.Stages[2].Seat, 1);
    EXPECT_EQ(t.Stages[2].Ratio[2], BoardRatio(s, 2));
    // Each ticket keeps the odds the board showed once its own money was in.
    ASSERT_EQ(t.BetOdds.size(), 4u);
    EXPECT_EQ(t.BetOdds[1].Bought, boughtFirst);
    EXPECT_EQ(t.BetOdds[3].Bought, OddsText(BoardRatio(s, 6)));  // a place ticket: the runner's win odds
    EXPECT_TRUE(t.BetOdds[1].Final.empty());

    const Table<float, 0, 11> people = s.Tote.Stages.back().Ratio;
    StartRaceFromEntries(s, fakes.ports);
    // Seats 2 and 3 bet at the start, after the people: then the off.
    ASSERT_EQ(s.BetCount, 6);
    ASSERT_EQ(t.Stages.size(), 6u);
    EXPECT_EQ(t.Stages[3].Seat, 2);
    EXPECT_EQ(t.Stages[4].Seat, 3);
    EXPECT_EQ(t.Stages[5].What, OddsStage::Kind::Off);
    EXPECT_TRUE(t.PeopleClosed);
    EXPECT_EQ(t.PeopleClosedRatio, people);
    ASSERT_EQ(t.BetOdds.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const Ticket ticket = ParseTicket(s.BetSlips[k]);
        EXPECT_EQ(t.BetOdds[k].Final, OddsText(t.Stages[5].Ratio[ticket.Row])) << k;
    }
    // The last ticket sold saw no money after its own: bought at its final odds.
    EXPECT_EQ(t.BetOdds[5].Bought, t.BetOdds[5].Final);
    EXPECT_EQ(TicketOddsWords(s, 5), "bought at " + t.BetOdds[5].Bought + ", off " + t.BetOdds[5].Final);
}

TEST_F(ToteRace, QuinellaAndExactaTicketsKeepTheirProbablePayoff) {
    LoadEntries(s, fakes.ports);
    const int f = s.FieldSize;
    s.CurrentPlayer = 1;
    ASSERT_TRUE(PlaceBet(s, fakes.dialogs, 4 + 2, 5, "10"));      // quinella 3 and 6
    ASSERT_TRUE(PlaceBet(s, fakes.dialogs, f + 4 + 2, 5, "10"));  // exacta 3 then 6
    const auto& odds = s.Tote.BetOdds;
    ASSERT_EQ(odds.size(), 3u);
    EXPECT_EQ(odds[1].Bought, "$" + Trim(PoolFigure(s, 4 + 2, 5)));
    EXPECT_EQ(odds[2].Bought, "$" + WillPayText(ExactaWillPayDimes(s, 2, 5)));
    EXPECT_EQ(odds[2].Bought, "$" + Trim(PoolFigure(s, f + 4 + 2, 5)));
    // Before the off the Bets window sets them beside the odds now.
    s.BetsViewMode = 1;
    const auto lines = BetsListLines(s, 1);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2], "   $10  3-6 Quinella");
    EXPECT_EQ(lines[3], "      bought at " + odds[1].Bought + ", now " + odds[1].Bought);
    EXPECT_EQ(lines[5], "      bought at " + odds[2].Bought + ", now " + odds[2].Bought);
}

TEST_F(ToteRace, MoneyAfterThePeopleMarksLateMoney) {
    LoadEntries(s, fakes.ports);
    s.CurrentPlayer = 1;
    ASSERT_TRUE(PlaceBet(s, fakes.dialogs, 1, 0, "100"));
    NotePeopleClosed(s);
    // A heavy late bet on runner 8 and a light one on runner 7.
    const float before7 = BoardRatio(s, 7), before6 = BoardRatio(s, 6);
    RecordBet(s, 3, 5000, 1, 7);
    RecordBet(s, 2, 100, 1, 6);
    NoteOff(s);
    EXPECT_LE(BoardRatio(s, 7), before7 * 0.5f);
    EXPECT_GT(BoardRatio(s, 6), before6 * 0.5f);
    for (int i = 0; i < s.FieldSize; ++i) EXPECT_EQ(HadLateMoney(s.Tote, i), i == 7) << i;
    // Money the people put in themselves is no late money.
    EXPECT_FALSE(HadLateMoney(s.Tote, 0));
    // Until the off nothing is marked.
    ToteHistory beforeOff = s.Tote;
    beforeOff.Stages.pop_back();
    EXPECT_FALSE(HadLateMoney(beforeOff, 7));
}

TEST_F(ToteRace, WithTheOptionOffTheToteKeepsNothing) {
    s.ExoticWagers = false;
    s.Tote.Stages.resize(3);  // left from a race with the option on
    s.Tote.BetOdds.resize(2);
    LoadEntries(s, fakes.ports);
    s.CurrentPlayer = 1;
    ASSERT_TRUE(PlaceBet(s, fakes.dialogs, 1, 2, "500"));
    StartRaceFromEntries(s, fakes.ports);
    EXPECT_EQ(s.Tote, ToteHistory{});
    s.BetsViewMode = 2;
    for (const std::string& line : BetsListLines(s, 1)) EXPECT_EQ(line.find("bought"), std::string::npos) << line;
}

}  // namespace
}  // namespace verdano
