// The Tote Board's parts as the window shows and a screen reader says them:
// the odds through the betting with the late money marked, the exacta
// grid, the double's will-pays and each ticket with its odds when bought.
#include "reports/tote_board.h"

#include <gtest/gtest.h>

#include "platform/text_format.h"
#include "support/fakes.h"
#include "wagering/bets.h"
#include "wagering/entries.h"
#include "wagering/odds.h"
#include "wagering/tote.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakePorts;

class ToteBoard : public ::testing::Test {
protected:
    testing::TempDir dir;
    FakePorts fakes;
    MeetingState s;
    void SetUp() override {
        s = testing::RaceOf(5, 1);
        s.AppDir = dir.path();
        s.ExoticWagers = true;
        LoadEntries(s, fakes.ports);  // the crowd, then seat 4's bet
        s.Tote.MorningLine = {"2-1", "5-2", "4-1", "6-1", "8-1"};
        s.CurrentPlayer = 1;
        ASSERT_TRUE(PlaceBet(s, fakes.dialogs, 1, 0, "100"));
    }
    // Start Race: the people are done, seat 3 pours money on runner 5.
    void Off() {
        NotePeopleClosed(s);
        RecordBet(s, 3, 6000, 1, 4);
        NoteOff(s);
    }
};

TEST_F(ToteBoard, OddsReadRunnerByRunnerThroughTheBetting) {
    ToteBoardView before = BuildToteBoard(s, false);
    EXPECT_EQ(before.Caption, "Tote Board: Race #12");
    EXPECT_EQ(before.Odds.Heading, "  #  Horse                   M/L   Open Handic    Ann    Now");
    ASSERT_EQ(before.Odds.Lines.size(), 5u);
    const std::string now = OddsText(BoardRatio(s, 0));
    EXPECT_EQ(before.Odds.Lines[0].substr(0, 32), "  1  Horse 1                 2-1");
    EXPECT_EQ(before.Odds.Lines[0].substr(before.Odds.Lines[0].size() - 7), FixedRight(now, 7));
    const std::string opened = OddsText(s.Tote.Stages[0].Ratio[0]);
    EXPECT_EQ(before.Odds.Spoken[0], "Runner 1, Horse 1: morning line 2-1; opened " + opened + "; after Handicapper " +
                                         OddsText(s.Tote.Stages[1].Ratio[0]) + "; after Ann " + now + "; now " + now);

    Off();
    const ToteBoardView after = BuildToteBoard(s, true);
    EXPECT_EQ(after.Odds.Heading, "  #  Horse                   M/L   Open Handic    Ann Automa    Off");
    const std::string& late = after.Odds.Lines[4];
    EXPECT_EQ(late.substr(late.size() - 8), std::string("  ") + kLateMoneyMark);
    EXPECT_NE(after.Odds.Spoken[4].find("; at the off " + OddsText(BoardRatio(s, 4)) + "; late money"),
              std::string::npos);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after.Odds.Spoken[i].find("late money"), std::string::npos) << i;
}

TEST_F(ToteBoard, ExactaGridAndTheDoublesHook) {
    const ToteBoardView v = BuildToteBoard(s, false);
    EXPECT_EQ(v.Exacta.Heading, "1st \\ 2nd        1        2        3        4        5");
    ASSERT_EQ(v.Exacta.Lines.size(), 5u);
    // Row 2: runner 2 first; its own column holds no bet.
    const std::string& row = v.Exacta.Lines[1];
    EXPECT_EQ(row.substr(0, 9), "  2      ");
    EXPECT_EQ(row.substr(9, 9), FixedRight(WillPayText(ExactaWillPayDimes(s, 1, 0)), 9));
    EXPECT_EQ(row.substr(18, 9), "     --- ");
    EXPECT_EQ(v.Exacta.Spoken[1].rfind("Exacta with 2, Horse 2, first: 1 second pays $" +
                                           WillPayText(ExactaWillPayDimes(s, 1, 0)) + "; 3 second pays $",
                                       0),
              0u);
    // No double runs into this race: the section says so and has no rows.
    EXPECT_TRUE(v.Double.Lines.empty());
    EXPECT_EQ(v.Double.Empty, "No daily double closes on this race.");
}

TEST_F(ToteBoard, TicketsShowTheirOddsWhenBoughtAndAtTheOff) {
    const std::string bought = s.Tote.BetOdds[1].Bought;
    ToteBoardView v = BuildToteBoard(s, false);
    ASSERT_EQ(v.Tickets.Lines.size(), 2u);  // Handicapper's, then Ann's
    EXPECT_EQ(v.Tickets.Heading, "Seat        Ticket                    Bought       Now");
    EXPECT_EQ(v.Tickets.Lines[1], "Ann         $100 1 Win            " + FixedRight(bought, 10) + FixedRight(bought, 10));
    EXPECT_EQ(v.Tickets.Spoken[1], "Ann: $100 on 1 to win, bought at " + bought + ", now " + bought);

    Off();
    s.BetPayouts[1] = 1234;
    s.BetPayouts[2] = 0;
    v = BuildToteBoard(s, true);
    ASSERT_EQ(v.Tickets.Lines.size(), 3u);
    const std::string off = s.Tote.BetOdds[1].Final;
    EXPECT_EQ(v.Tickets.Spoken[1], "Ann: $100 on 1 to win, bought at " + bought + ", at the off " + off + ", paid $1,234");
    EXPECT_EQ(v.Tickets.Lines[1].substr(v.Tickets.Lines[1].size() - 9), "   $1,234");
    EXPECT_EQ(v.Tickets.Lines[2].substr(v.Tickets.Lines[2].size() - 7), "   Lost");
    EXPECT_EQ(v.Tickets.Spoken[2].rfind("Automaton: $6000 on 5 to win", 0), 0u);
}

}  // namespace
}  // namespace verdano
