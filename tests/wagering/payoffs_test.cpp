/*
 * Settles hand-made tickets against a known finish and compares the payouts, and in some tests the
 * players' cash, with sums worked by hand. The fixture gives an eight-runner race; a test fills
 * the pools it needs, writes tickets with Bet and then calls SettleBets, which reads the finish
 * from the board numbers. Writing a ticket neither takes its stake from the player's cash nor adds
 * it to a pool, so the cells hold exactly what the test put there.
 */
#include "wagering/payoffs.h"

#include <gtest/gtest.h>

#include <string>

namespace verdano {
namespace {

// Eight runners; 3 won, 7 second, 5 third.
class SettleBetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.FieldSize = 8;
        Finish(3, 7, 5);
        for (int seat = 1; seat <= 4; ++seat) state.PlayerCash[seat] = 1000;
        state.WinPool = 3650;
        state.PoolAmounts(2, 1) = 1000;  // 3 to win: 7.30
    }
    // May be called again within a test to settle the same tickets under another finish.
    void Finish(int first, int second, int third) {
        state.View.BoardNumbers[0] = std::to_string(first);
        state.View.BoardNumbers[1] = std::to_string(second);
        state.View.BoardNumbers[2] = std::to_string(third);
    }
    // Seat, amount, pool column and entry index as the ticket holds them.
    void Bet(int seat, int amount, int column, int row) {
        auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
        std::string a = std::to_string(amount);
        // Ten digits: one for the seat, five for the amount, two each for column and row. The
        // amount must fit in five digits, because 5 - a.size() is unsigned and would wrap to a
        // huge length.
        state.BetSlips[state.BetCount++] = std::to_string(seat) + std::string(5 - a.size(), '0') + a + two(column) + two(row);
    }
    MeetingState state;
};

TEST_F(SettleBetsTest, WinTicketIsPaidItsShareOfThePriceToTheNearestDollar) {
    Bet(2, 5, 1, 2);  // $5 on 3 to win at 7.30: 2.5 x 7.30 = 18.25
    Bet(3, 2, 1, 6);  // 7 to win loses
    SettleBets(state);
    EXPECT_EQ(state.BetPayouts[0], 18);
    EXPECT_EQ(state.BetPayouts[1], 0);
    EXPECT_EQ(state.PlayerCash[2], 1018);
    EXPECT_EQ(state.PlayerCash[3], 1000);
}

TEST_F(SettleBetsTest, NoBetsChangesNothing) {
    // A marker left from before: with no tickets, SettleBets must not even clear the first payout.
    state.BetPayouts[0] = 77;
    SettleBets(state);
    EXPECT_EQ(state.BetPayouts[0], 77);
    EXPECT_EQ(state.PlayerCash[1], 1000);
}

TEST_F(SettleBetsTest, PlaceTicketOnAHeavilyBackedRunnerGetsTheMinimum) {
    // Place share (1000 - 900 - 500) / 2 = -200: the price is below the stake.
    state.PlacePool = 1000;
    state.PoolAmounts(2, 2) = 900;
    state.PoolAmounts(6, 2) = 500;
    Bet(1, 2, 2, 2);
    Bet(1, 10, 2, 2);
    Bet(1, 30, 2, 6);
    Bet(1, 40, 2, 4);  // 5 was third: no place
    SettleBets(state);
    // The least price is 2.10 for $2, and the rounding to whole dollars comes after it is scaled
    // to the stake, so a $2 ticket gets just its stake back.
    EXPECT_EQ(state.BetPayouts[0], 2);   // 2.10 -> 2
    EXPECT_EQ(state.BetPayouts[1], 10);  // 10.5 -> 10, halves to even
    EXPECT_EQ(state.BetPayouts[2], 32);  // 31.5 -> 32
    EXPECT_EQ(state.BetPayouts[3], 0);
    EXPECT_EQ(state.PlayerCash[1], 1000 + 2 + 10 + 32);
}

TEST_F(SettleBetsTest, PlaceAndShowSharesAreWholeDollarsBeforePricing) {
    // Place: (1001 - 100 - 10) / 2 = 445.5 -> 446; 7's $2 price 89.2 + 2.
    state.PlacePool = 1001;
    state.PoolAmounts(2, 2) = 100;
    state.PoolAmounts(6, 2) = 10;
    // Show: (9000 - 100 - 100 - 8000) / 3 = 266.67 -> 267; 3's price Int(53.4) = 53.
    state.ShowPool = 9000;
    state.PoolAmounts(2, 3) = 100;
    state.PoolAmounts(6, 3) = 100;
    state.PoolAmounts(4, 3) = 8000;
    Bet(1, 20, 2, 6);  // 10 x 89.2 + 20 = 912
    Bet(1, 4, 3, 2);   // 2 x 5.3 + 4 = 14.6 -> 15
    Bet(1, 6, 3, 4);   // price Int(0.6675) = 0: 6, the minimum is 6.3 -> 6
    SettleBets(state);
    EXPECT_EQ(state.BetPayouts[0], 912);
    EXPECT_EQ(state.BetPayouts[1], 15);
    EXPECT_EQ(state.BetPayouts[2], 6);
}

TEST_F(SettleBetsTest, QuinellaWinsInEitherOrderExactaOnlyInItsOwn) {
    state.QuinellaPool = 9000;
    // Only one of the pair's two cells is filled, the one the ticket names, and the price must
    // come out the same whichever of the two runners wins.
    state.PoolAmounts(6, 6) = 300;   // pair {3, 7}: row of 7, column 3 + 3
    state.ExactaPool = 4000;
    state.PoolAmounts(6, 14) = 200;  // 3 over 7: row of 7, column 8 + 3 + 3
    state.PoolAmounts(2, 18) = 100;  // 7 over 3
    Bet(1, 2, 6, 6);
    Bet(2, 2, 14, 6);
    Bet(3, 3, 18, 2);

    struct Case {
        int first, second, third;
        int quinella, exacta3over7, exacta7over3;
    } cases[] = {
        {3, 7, 5, 30, 40, 0},  // 20 x 4500 / 300 = 300 dimes; 20 x 4000 / 200 = 400
        {7, 3, 5, 30, 0, 120},  // 1.5 x 80.0
        {3, 5, 7, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.second) + "-" + std::to_string(c.third));
        Finish(c.first, c.second, c.third);
        // Payouts are not cleared between finishes, so a losing ticket must have its earlier
        // payout overwritten with 0, as the 3 over 7 exacta does going from 40 to 0.
        SettleBets(state);
        EXPECT_EQ(state.BetPayouts[0], c.quinella);
        EXPECT_EQ(state.BetPayouts[1], c.exacta3over7);
        EXPECT_EQ(state.BetPayouts[2], c.exacta7over3);
    }
}

TEST_F(SettleBetsTest, WinningCellWithoutMoneyPaysTheMinimumWithoutDividing) {
    // The pools hold money but the winning cells do not, so a plain division would be by zero. The
    // least price applies instead: 2.10 pays 2, and 10.5 pays 10.
    state.ExactaPool = 4000;
    state.QuinellaPool = 5000;
    Bet(1, 2, 14, 6);   // exacta 3-7, cell 0
    Bet(1, 10, 6, 6);   // quinella 3-7, cell 0
    SettleBets(state);
    EXPECT_EQ(state.BetPayouts[0], 2);
    EXPECT_EQ(state.BetPayouts[1], 10);
}

TEST(ReadTicketTest, CutsTheTicketIntoItsParts) {
    // Cut as 3, 00150, 14, 11. The row stays zero-based, so 11 means runner 12. An empty ticket, a
    // seat above 4 and a ticket of only eight digits all give no result.
    auto t = ReadTicket("3001501411");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Seat, 3);
    EXPECT_EQ(t->Amount, 150);
    EXPECT_EQ(t->Column, 14);
    EXPECT_EQ(t->Row, 11);
    EXPECT_FALSE(ReadTicket(""));
    EXPECT_FALSE(ReadTicket("5000020101"));  // no seat 5
    EXPECT_FALSE(ReadTicket("10000201"));
}

}  // namespace
}  // namespace verdano
