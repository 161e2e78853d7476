/*
 * Checks how the three computer seats choose a runner and a stake. Seat 2 draws a runner at
 * random, seat 3 backs the entry stored as favourite, and seat 4 compares average finish frames
 * from the race history and bets more the further its pick is ahead. The tests go from the
 * separate rules for stake and choice to the full path, where a history file is read, averaged and
 * turned into a ticket. A seat with less than $2 does not bet.
 */
#include "wagering/computer_bettors.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "wagering/pools.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::HistoryRecord;
using testing::RaceOf;
using testing::ScriptedRandom;
using testing::TempDir;

TEST(ComputerBets, SeatsTwoAndThreeBetByTheirCash) {
    struct Case {
        std::int32_t cash;
        int randomBet, favouriteBet;  // 0 = no bet
    };
    // The steps include their lower bound. Seat 2 goes to $500 at 10000 and seat 3 already at
    // 1000; both bet $100 from 100 and $2 from 2.
    const Case cases[] = {
        {10000, 500, 500}, {9999, 100, 500}, {1000, 100, 500}, {999, 100, 100},
        {100, 100, 100},   {50, 2, 2},       {2, 2, 2},        {1, 0, 0},
    };
    for (const auto& c : cases) {
        MeetingState s = RaceOf(8);
        s.PlayerCash[2] = c.cash;
        s.PlayerCash[3] = c.cash;
        // An entry counted from zero, which is why the ticket below ends in 05 for runner 6.
        s.FavouriteEntry = 5;
        ScriptedRandom random({0.99f});
        EXPECT_EQ(ComputerBetRandom(s, random), c.randomBet > 0) << c.cash;
        EXPECT_EQ(ComputerBetFavourite(s), c.favouriteBet > 0) << c.cash;
        EXPECT_EQ(s.PlayerCash[2], c.cash - c.randomBet) << c.cash;
        EXPECT_EQ(s.PlayerCash[3], c.cash - c.favouriteBet) << c.cash;
        if (c.randomBet > 0) {
            ASSERT_EQ(s.BetCount, 2);
            EXPECT_EQ(s.BetSlips[0].substr(0, 6), "2" + std::string(c.randomBet == 500 ? "00500" : c.randomBet == 100 ? "00100" : "00002"));
            EXPECT_EQ(s.BetSlips[0].substr(6), "0107");  // Int(0.99 x 8) = runner 8
            EXPECT_EQ(s.BetSlips[1].substr(6), "0105");
            EXPECT_EQ(s.PoolAmounts(7, 1), c.randomBet);
            EXPECT_GT(s.WinPool, 0);  // the totals follow each computer bet
        } else {
            EXPECT_EQ(s.BetCount, 0);
            // The cash is checked before the draw, so a seat that cannot bet uses up no random
            // number.
            EXPECT_EQ(random.draws, 0);
        }
    }
}

// The stake is a rate times the gap in frames, then capped, and lowered where the cash is short.
TEST(HandicapAmount, PerFrameOfAdvantageCappedAndWithinCash) {
    struct Case {
        std::int32_t cash;
        int gap, amount;
    };
    // At 15000 a frame is worth $200, so 3 give 600 and 12 would give 2400 but stop at 2000. From
    // 20000 up it is $500 with a cap of 5000. A gap of 0 still bets $100, a negative one only $2.
    const Case cases[] = {
        {15000, 3, 600},  {15000, 12, 2000}, {25000, 3, 1500}, {25000, 20, 5000},
        {20000, 1, 500},  {15000, 0, 100},   {25000, 0, 100},  {150, 3, 100},
        {50, 3, 2},       {50, 0, 2},        {2, 1, 2},        {15000, -4, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandicapAmount(c.cash, c.gap), c.amount) << c.cash << " gap " << c.gap;
}

TEST(ChooseHandicapRunner, BestAverageWithTheGapToTheSecond) {
    using Averages = std::vector<int>;
    struct Case {
        const char* what;
        Averages averages;
        const char* code;
        int best, second, gap;
    };
    // Lower averages are faster, and 0 means no history rather than a time. In the fourth case
    // runner 1 counts as 244, which beats 246 by 2.
    const Case cases[] = {
        {"no history: the last runner, the one before second", {0, 0, 0, 0, 0}, "1M  ", 4, 3, 0},
        {"no history at six furlongs", {0, 0, 0, 0, 0, 0}, "6f  ", 5, 4, 0},
        {"the fastest average", {230, 240, 220, 250, 235}, "1M  ", 2, 0, 10},
        {"a runner without history counts 244", {250, 0, 260, 246, 255}, "1M  ", 1, 3, 2},
        {"equal figures move the later runner ahead", {230, 240, 230, 250, 260}, "1M  ", 2, 0, 0},
        // Runner 1 slower than runner 0 is compared before the loop reaches
        // it, so runner 0 stands as its own second.
        {"runner 0 best with runner 1 slower", {200, 230, 240, 250, 260}, "1M  ", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Starts at zero, so entries that get no average count as having no history.
        Table<std::int16_t, 0, 11> t{};
        for (std::size_t i = 0; i < c.averages.size(); ++i)
            t[static_cast<int>(i)] = static_cast<std::int16_t>(c.averages[i]);
        HandicapPick pick = ChooseHandicapRunner(t, static_cast<int>(c.averages.size()), c.code);
        EXPECT_EQ(pick.Best, c.best) << c.what;
        EXPECT_EQ(pick.Second, c.second) << c.what;
        EXPECT_EQ(pick.Gap, c.gap) << c.what;
    }
}

// Works on a temporary directory, so a test without a history file of its own starts with none at
// all.
class HandicapFromHistory : public ::testing::Test {
protected:
    TempDir dir;
    MeetingState s = RaceOf(5);
    void SetUp() override { s.AppDir = dir.path(); }
};

TEST_F(HandicapFromHistory, AveragesCarriedAsWholeNumbersAtThisDistanceAndSurface) {
    std::string history;
    history += HistoryRecord("001", 1, "1M  ", 200);
    history += HistoryRecord("003", 1, "1M  ", 230);
    history += HistoryRecord("001", 2, "1M  ", 201);
    history += HistoryRecord("001", 3, "1M-T", 150);  // turf: not this race's code
    history += HistoryRecord("001", 4, "6f  ", 150);
    history += HistoryRecord("001", 5, "1M  ", 203);
    history += HistoryRecord("099", 5, "1M  ", 100);  // not in the field
    dir.WriteFile("RACES.VD", history);
    FakeDialogs dialogs;
    // The average is rounded after each race and the rounded figure carried on, so the order of
    // the records matters. The plain mean of 200, 201 and 203 is 201.33, yet the result is 202.
    FieldHistory h = ComputeAverageFinishFrames(s, dialogs, RaceCode(s));
    EXPECT_TRUE(h.Exists);
    EXPECT_TRUE(h.ReadOk);
    // 200 -> nearest(200.5) = 200; (200 + 201) / 2 + 0.5 -> 201; (402 + 203) / 3 + 0.5 -> 202.
    EXPECT_EQ(h.AverageFinishFrame[0], 202);
    EXPECT_EQ(h.PastRaceCount[0], 3);
    EXPECT_EQ(h.AverageFinishFrame[2], 230);
    EXPECT_EQ(h.AverageFinishFrame[1], 0);
    EXPECT_EQ(h.PastRaceCount[4], 0);
    EXPECT_TRUE(dialogs.shown.empty());

    // Runner 1 at 202 against 230 and the default 244: a gap of 28 frames.
    s.PlayerCash[4] = 15000;
    ASSERT_TRUE(ComputerBetHandicap(s, dialogs));
    // At $200 a frame 28 frames would be 5600, so the cap of 2000 decides. The ticket reads seat
    // 4, $2000, column 1, entry 0.
    EXPECT_EQ(s.BetSlips[0], "4020000100");
    EXPECT_EQ(s.PlayerCash[4], 13000);
}

TEST_F(HandicapFromHistory, NoHistoryFallsOnTheLastRunner) {
    s.PlayerCash[4] = 15000;
    FakeDialogs dialogs;
    ASSERT_TRUE(ComputerBetHandicap(s, dialogs));
    // Without averages all runners are equal and each tie moves the later one ahead, which ends at
    // entry 4.
    EXPECT_EQ(s.BetSlips[0], "4001000104");  // gap 0: $100 on runner 5
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HandicapFromHistory, TooLittleCashBetsNothing) {
    s.PlayerCash[4] = 1;
    FakeDialogs dialogs;
    EXPECT_FALSE(ComputerBetHandicap(s, dialogs));
    EXPECT_EQ(s.BetCount, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace verdano
