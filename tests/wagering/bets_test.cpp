/*
 * Checks how a typed amount becomes a bet: which amounts are refused and with which messages, how
 * the ticket is written, and how cash, pool cells and the bet list move together. OpenBetting
 * supplies a race with evenly filled pools and the first seat to bet. PlaceBet then takes a
 * column, a row counted from zero and the typed text, and the tests read the results back from the
 * meeting state. The list is limited, and places in it are kept for computer seats that have yet
 * to bet.
 */
#include "wagering/bets.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "wagering/odds.h"
#include "wagering/pools.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::RaceOf;

// Puts $100 in each pool cell, so a test can tell at once what a bet added: a cell at 150 has
// taken $50.
MeetingState OpenBetting(int field, int humans = 4) {
    MeetingState s = RaceOf(field, humans);
    for (int i = 0; i < field; ++i)
        for (int c = 1; c <= PoolColumnCount(field); ++c) s.PoolAmounts(i, c) = 100;
    for (int i = 0; i < field; ++i) {
        // A runner cannot be paired with itself, so its own cell is emptied in the quinella block
        // and, one field width further on, in the exacta block. For entry 2 of 8 these are columns
        // 6 and 14.
        s.PoolAmounts(i, i + 4) = 0;
        s.PoolAmounts(i, field + i + 4) = 0;
    }
    s.CurrentPlayer = 1;
    // The totals are derived from the cells and have to be computed after the last cell is set.
    ComputePoolTotals(s);
    return s;
}

TEST(PlaceBet, AmountsAndRefusals) {
    struct Case {
        const char* typed;
        std::int32_t cash;
        int placed;  // dollars bet, 0 = refused
        std::vector<std::string> messages;
    };
    // Funds are checked on the amount as typed: 1.5 with $1 in hand draws the funds message as
    // well as the minimum one. Cents are dropped only for the bet itself, so 2.9 places $2 and
    // 99999.5 just fits. Zero, negative or unreadable input is refused silently, while digits
    // before other text count, as in 12abc.
    const Case cases[] = {
        {"2.9", 3, 2, {}},
        {"1.5", 1000, 0, {kMinimumMessage}},
        {"0", 1000, 0, {}},
        {"", 1000, 0, {}},
        {"abc", 1000, 0, {}},
        {"-5", 1000, 0, {}},
        {"150000", 100000, 0, {kFundsMessage, kMaximumMessage}},
        {"100000", 200000, 0, {kMaximumMessage}},
        {"5000", 4000, 0, {kFundsMessage}},
        {"1.5", 1, 0, {kFundsMessage, kMinimumMessage}},
        {"99999.5", 100000, 99999, {}},
        {"12abc", 1000, 12, {}},
        {"  40", 40, 40, {}},
        {"2", 2, 2, {}},
    };
    for (const auto& c : cases) {
        MeetingState s = OpenBetting(8);
        s.PlayerCash[1] = c.cash;
        const std::int32_t before = s.PoolAmounts(2, 1);
        FakeDialogs dialogs;
        EXPECT_EQ(PlaceBet(s, dialogs, 1, 2, c.typed), c.placed > 0) << c.typed;
        // One expression covers both outcomes, since placed is 0 for a refusal and cash, pool and
        // list must then be unchanged.
        EXPECT_EQ(s.PlayerCash[1], c.cash - c.placed) << c.typed;
        EXPECT_EQ(s.PoolAmounts(2, 1), before + c.placed) << c.typed;
        EXPECT_EQ(s.BetCount, c.placed > 0 ? 1 : 0) << c.typed;
        ASSERT_EQ(dialogs.shown.size(), c.messages.size()) << c.typed;
        for (std::size_t k = 0; k < c.messages.size(); ++k) {
            EXPECT_EQ(dialogs.shown[k].text, c.messages[k]) << c.typed;
            EXPECT_EQ(dialogs.shown[k].title, "Illegal Bet Amount");
            EXPECT_EQ(dialogs.shown[k].icon, Icon::Exclamation);
        }
    }
}

TEST(PlaceBet, TicketsForWinQuinellaFromBothSidesAndExacta) {
    FakeDialogs dialogs;
    MeetingState s = OpenBetting(8);
    s.CurrentPlayer = 3;
    ASSERT_TRUE(PlaceBet(s, dialogs, 1, 2, "100"));  // runner 3 to win
    EXPECT_EQ(s.BetSlips[0], "3001000102");
    s.CurrentPlayer = 1;
    // Runners 2 and 5: pressing 2 in the view of 5, then 5 in the view of 2.
    ASSERT_TRUE(PlaceBet(s, dialogs, 5 + 3, 1, "20"));
    ASSERT_TRUE(PlaceBet(s, dialogs, 2 + 3, 4, "30"));
    EXPECT_EQ(s.BetSlips[1], "1000200504");
    EXPECT_EQ(s.BetSlips[2], "1000300504");
    // Both cells of the pair carry the two bets, 100 + 20 + 30.
    EXPECT_EQ(s.PoolAmounts(1, 8), 150);
    EXPECT_EQ(s.PoolAmounts(4, 5), 150);
    // Exacta view of winner 3, runner 7 pressed: 3 first, 7 second.
    ASSERT_TRUE(PlaceBet(s, dialogs, 8 + 6, 6, "5"));
    EXPECT_EQ(s.BetSlips[3], "1000051406");
    EXPECT_EQ(s.PoolAmounts(6, 14), 105);
    EXPECT_EQ(s.PoolAmounts(2, 8 + 10), 100);  // 7 over 3 untouched

    Ticket t = ParseTicket(s.BetSlips[1]);
    EXPECT_EQ(t.Seat, 1);
    EXPECT_EQ(t.Amount, 20);
    EXPECT_EQ(t.Column, 5);
    EXPECT_EQ(t.Row, 4);
    // Seat 1 paid 20 + 30 + 5; the first $100 came from seat 3.
    EXPECT_EQ(s.PlayerCash[1], 10000 - 55);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(PlaceBet, TheMirroredQuinellaCellsShowTheSamePrice) {
    FakeDialogs dialogs;
    MeetingState s = OpenBetting(6);
    s.PoolAmounts(2, 5) = 80;  // the crowd's two opening cells of {2,3} differ
    s.PoolAmounts(1, 6) = 120;
    ComputePoolTotals(s);
    ASSERT_TRUE(PlaceBet(s, dialogs, 2 + 3, 2, "50"));  // view of 2, runner 3
    // The pressed cell takes the stake, 80 + 50 = 130, and its mirror is set to the same figure
    // rather than raised from 120 to 170.
    EXPECT_EQ(s.PoolAmounts(2, 5), 130);
    EXPECT_EQ(s.PoolAmounts(1, 6), 130);
    EXPECT_EQ(PoolFigure(s, 2 + 3, 2), PoolFigure(s, 3 + 3, 1));
}

TEST(PlaceBet, OnlyCellsWithMoneyCanBeBet) {
    MeetingState s = OpenBetting(6);
    // Column 10 is the exacta view of winner 1 in a field of six.
    s.PoolAmounts(4, 10) = -1;
    EXPECT_TRUE(CanBetOn(s, 1, 5));
    EXPECT_FALSE(CanBetOn(s, 1 + 3, 0));   // runner 1 with itself
    EXPECT_FALSE(CanBetOn(s, 6 + 4, 4));   // a cell the crowd ran below zero
    EXPECT_FALSE(CanBetOn(s, 1, 6));       // no seventh runner
}

// The list holds 31 tickets; the players must leave room for the computer
// seats still to bet when the race starts.
TEST(PlaceBet, TheBetListNeverPassesThirtyOne) {
    for (int humans = 1; humans <= 4; ++humans) {
        MeetingState s = OpenBetting(8, humans);
        // Enough cash that only the full list can end the loop below.
        s.PlayerCash[1] = 1000000;
        if (humans < 4) s.BetCount = 1;  // seat 4 bet when the window opened
        FakeDialogs dialogs;
        while (PlaceBet(s, dialogs, 1, 0, "2")) {
        }
        const int reserved = ComputerBetsAtStart(s);
        // With one human, seats 2 and 3 still have to bet; with two, only seat 3. Seat 4 needs no
        // reserve because its ticket is already in the count.
        EXPECT_EQ(reserved, humans == 1 ? 2 : humans == 2 ? 1 : 0);
        EXPECT_EQ(s.BetCount, kMaxBets - reserved) << humans;
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, kBetListFullMessage);
        EXPECT_EQ(dialogs.shown[0].title, "Verdano");
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        const std::int32_t pool = s.PoolAmounts(0, 1);
        // RecordBet may use the reserved places but stops at the limit. With one human the count
        // goes from 29 to 31 on the first two calls, and the third adds nothing.
        RecordBet(s, 2, 100, 1, 1);
        RecordBet(s, 3, 100, 1, 1);
        RecordBet(s, 3, 100, 1, 1);
        EXPECT_EQ(s.BetCount, kMaxBets);
        EXPECT_EQ(s.PoolAmounts(0, 1), pool);
    }
}

// The flag says whether the caption follows a bet, which puts a second space before the dollar
// sign.
TEST(PlayerButtonCaption, OneSpaceOnTurnsAndTwoAfterABet) {
    MeetingState s = RaceOf(5);
    s.CurrentPlayer = 2;
    s.PlayerCash[2] = 1234567;
    EXPECT_EQ(PlayerButtonCaption(s, false), "Random Picks: $1,234,567");
    s.PlayerCash[2] = 0;
    EXPECT_EQ(PlayerButtonCaption(s, true), "Random Picks:  $0");
}

}  // namespace
}  // namespace verdano
