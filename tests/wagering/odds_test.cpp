/*
 * Checks how win money turns into posted odds and how the pool screens show what is bet. The cases
 * fill a five-runner race by hand, setting pool totals and single cells of PoolAmounts, then
 * compare the text or ratio that comes back. Rows count runners from zero. Columns hold win, place
 * and show first, then a quinella column for each runner, then an exacta column for each runner,
 * and the view numbers follow the same order.
 */
#include "wagering/odds.h"

#include <gtest/gtest.h>

#include "wagering/pools.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::RaceOf;

// A threshold belongs to the odds it opens: 4.5 posts 9-2 and 4.49 drops to 4-1. From 5 up the
// fraction is cut, not rounded, so 7.9 posts 7-1, and nothing goes above 99-1. Anything under 0.2,
// negatives included, posts 1-9.
TEST(OddsText, ThresholdsAndTheLongShots) {
    const std::pair<float, const char*> cases[] = {
        {5.0f, "5-1"},   {4.99f, "9-2"}, {4.5f, "9-2"},  {4.49f, "4-1"}, {3.5f, "7-2"},
        {2.0f, "2-1"},   {1.99f, "9-5"}, {1.0f, "1-1"},  {0.99f, "4-5"}, {0.2f, "1-5"},
        {0.19f, "1-9"},  {0.0f, "1-9"},  {-0.5f, "1-9"}, {7.9f, "7-1"},  {12.7f, "12-1"},
        {99.0f, "99-1"}, {99.5f, "99-1"}, {450.0f, "99-1"},
    };
    for (auto [x, text] : cases) EXPECT_EQ(OddsText(x), text) << x;
}

// The ratio and the thresholds are both single precision: 9/5 is 1.8f, which
// a double 1.8 would put below the 9-5 line.
TEST(WinOddsText, FromTheWinPoolInSinglePrecision) {
    struct Case {
        std::int32_t winPool, money;
        const char* odds;
    };
    // The ratio is pool over money, less one: 14 / 5 - 1 = 1.8 gives 9-5, and 700 / 5 - 1 = 139 is
    // held at 99-1. A runner with no money, or with a negative amount, posts 99-1 instead of being
    // divided by.
    const Case cases[] = {
        {14, 5, "9-5"}, {12, 5, "7-5"}, {6, 5, "1-5"},  {8, 5, "3-5"},   {30, 5, "5-1"},
        {15, 5, "2-1"}, {5, 5, "1-9"},  {4, 5, "1-9"},  {700, 5, "99-1"}, {500, 5, "99-1"},
        {0, 0, "99-1"}, {100, -3, "99-1"},
    };
    for (const auto& c : cases) {
        MeetingState s = RaceOf(5);
        s.WinPool = c.winPool;
        s.PoolAmounts(2, 1) = c.money;
        EXPECT_EQ(WinOddsText(s, 2), c.odds) << c.winPool << " over " << c.money;
    }
}

// The board's odds never fall below the tote's least, 0.05: odds above it
// are the ratio itself, and at the least the board still posts "1-9".
TEST(WinOddsRatio, NeverBelowTheLeastOdds) {
    struct Case {
        std::int32_t winPool, money;
        float ratio;
    };
    // 1060 / 1000 - 1 = 0.06 stands as it is, while 1049 gives 0.049 and is raised to 0.05. A pool
    // smaller than the runner's own money would give a negative ratio, and that is raised too.
    const Case cases[] = {
        {1060, 1000, 0.06f}, {1050, 1000, 0.05f}, {1049, 1000, 0.05f}, {1000, 1000, 0.05f},
        {800, 1000, 0.05f},  {500, 1000, 0.05f},  {0, 1000, 0.05f},    {3450, 1000, 2.45f},
    };
    for (const auto& c : cases) {
        MeetingState s = RaceOf(5);
        s.WinPool = c.winPool;
        s.PoolAmounts(2, 1) = c.money;
        EXPECT_FLOAT_EQ(WinOddsRatio(s, 2), c.ratio) << c.winPool << " over " << c.money;
        // The two texts cover only ratios like those listed, up to 0.06 or the single 2.45. A new
        // row between 0.2 and 2 would need its own text.
        EXPECT_EQ(WinOddsText(s, 2), c.ratio < 0.2f ? "1-9" : "2-1") << c.winPool << " over " << c.money;
    }
}

TEST(PoolViews, TheArrowsRunThroughEveryViewAndRound) {
    for (int field : {5, 12}) {
        int v = 1, count = 0;
        do {
            v = NextPoolView(v, field);
            ++count;
        } while (v != 1);
        // Three straight pools plus a quinella and an exacta view for each runner: 3 + 5 + 5 = 13,
        // and 3 + 12 + 12 = 27. Stepping back from view 1 must land on that last number.
        EXPECT_EQ(count, field == 5 ? 13 : 27);
        EXPECT_EQ(PreviousPoolView(1, field), field == 5 ? 13 : 27);
        EXPECT_EQ(PreviousPoolView(2, field), 1);
    }
}

TEST(PoolViews, TitlesTotalsAndFigures) {
    MeetingState s = RaceOf(5);
    for (int i = 0; i < 5; ++i) s.PoolAmounts(i, 1) = 678 + i;
    s.PoolAmounts(1, 2) = 1022;
    s.PoolAmounts(2, 3) = 0;
    s.PoolAmounts(0, 6) = 300;  // quinella 1 and 3
    s.PoolAmounts(1, 6) = 7;
    s.PoolAmounts(3, 10) = 150;  // exacta: 2 wins, 4 second
    s.PoolAmounts(4, 10) = -1;
    ComputePoolTotals(s);
    // Set after ComputePoolTotals, so that the totals and prices below rest on these round sums
    // and not on the few cells filled above.
    s.WinPool = 12345;
    s.QuinellaPool = 5000;
    s.ExactaPool = 2000;

    PoolView win = ShowPoolView(s, 1);
    EXPECT_EQ(win.Title, "Win Pool");
    EXPECT_EQ(win.Total, "Pool Total: $12345");
    EXPECT_EQ(win.Figures[0], "678");
    EXPECT_EQ(win.Figures[4], "682");
    EXPECT_EQ(ShowPoolView(s, 2).Title, "Place Pool");
    EXPECT_EQ(ShowPoolView(s, 2).Figures[1], "1022");
    EXPECT_EQ(ShowPoolView(s, 3).Title, "Show Pool");
    EXPECT_EQ(ShowPoolView(s, 3).Figures[2], " --- ");

    // View 6 is 3 + 3, the quinella column of runner 3. In the exacta, view 10 is 3 + 5 + 2, so
    // runner 2 wins and the rows are the runners that may come second.
    PoolView quinella = ShowPoolView(s, 6);
    EXPECT_EQ(quinella.Title, "Quinella: 3 and");
    EXPECT_EQ(quinella.Total, "");
    EXPECT_EQ(quinella.Figures[0], "16.60");      // Int(50000 / 300) / 10
    EXPECT_EQ(quinella.Figures[1], "714.20");     // a thin pair pays big
    EXPECT_EQ(quinella.Figures[2], " --- ");      // runner 3 with itself

    PoolView exacta = ShowPoolView(s, 10);
    EXPECT_EQ(exacta.Title, "Exacta: 2 and");
    EXPECT_EQ(exacta.Total, "");
    EXPECT_EQ(exacta.Figures[3], "26.60");  // Int(40000 / 150) / 10
    EXPECT_EQ(exacta.Figures[4], " --- ");  // a cell the crowd ran below zero
    EXPECT_EQ(ShowPoolView(s, 13).Title, "Exacta: 5 and");
    EXPECT_EQ(ShowPoolView(s, 4).Title, "Quinella: 1 and");
}

// A $2 price below 2.10 shows as the 2.10 the results pay for it, in the
// quinella and exacta views alike.
TEST(PoolViews, PricesBelowTheLeastShowAsWhatIsPaid) {
    struct Case {
        std::int32_t pool, cell;
        const char* quinella;
        const char* exacta;
    };
    // The quinella price comes from half the pool, the exacta price from all of it, each cut to
    // the dime. With 480 in the cell, 10000 / 480 cuts to 20 dimes and is raised to 2.10, while
    // 20000 / 480 cuts to 41 dimes and shows 4.10.
    const Case cases[] = {
        {1000, 400, "2.50", "5.00"},  {1000, 470, "2.10", "4.20"}, {1000, 480, "2.10", "4.10"},
        {1000, 900, "2.10", "2.20"},  {1000, 950, "2.10", "2.10"}, {1000, 1000, "2.10", "2.10"},
        {1000, 1800, "2.10", "2.10"}, {1000, 100000, "2.10", "2.10"},
    };
    for (const auto& c : cases) {
        MeetingState s = RaceOf(5);
        s.QuinellaPool = s.ExactaPool = c.pool;
        s.PoolAmounts(0, 6) = c.cell;   // quinella 1 and 3
        s.PoolAmounts(3, 10) = c.cell;  // exacta: 2 wins, 4 second
        EXPECT_EQ(PoolFigure(s, 6, 0), c.quinella) << c.cell;
        EXPECT_EQ(PoolFigure(s, 10, 3), c.exacta) << c.cell;
    }
}

}  // namespace
}  // namespace verdano
