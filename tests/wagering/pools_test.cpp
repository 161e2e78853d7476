#include "wagering/pools.h"

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "support/fakes.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::RaceOf;
using testing::ScriptedRandom;

TEST(ComputePoolTotals, RoundsAfterEveryAdditionAndSplitsTheFivePools) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int, int, int>> cells;  // row, column, dollars
        std::int32_t win, place, show, quinella, exacta;
    };
    // A field of 5: columns 4..8 quinella, 9..13 exacta.
    const Case cases[] = {
        {"three dollars to win round up one by one", {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}, 3, 0, 0, 0, 0},
        {"one cell of 3 rounds once", {{0, 1, 3}}, 2, 0, 0, 0, 0},
        {"place and show", {{0, 2, 100}, {4, 2, 7}, {3, 3, 51}}, 0, 86, 41, 0, 0},
        {"a mirrored quinella pair counts once", {{1, 4, 100}, {0, 5, 100}}, 0, 0, 0, 80, 0},
        {"quinella halves round down", {{1, 4, 3}, {0, 5, 3}}, 0, 0, 0, 2, 0},
        {"exacta keeps 4/9", {{1, 9, 90}, {4, 13, 10}}, 0, 0, 0, 0, 44},
        {"rows and columns outside the field are not counted",
         {{5, 1, 1000}, {0, 14, 1000}, {11, 27, 1000}}, 0, 0, 0, 0, 0},
        {"negative cells take money off", {{0, 1, 100}, {1, 1, -1}}, 79, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        MeetingState s = RaceOf(5);
        s.WinPool = 999;  // stale totals never carry over
        for (auto [r, col, v] : c.cells) s.PoolAmounts(r, col) = v;
        ComputePoolTotals(s);
        EXPECT_EQ(s.WinPool, c.win) << c.what;
        EXPECT_EQ(s.PlacePool, c.place) << c.what;
        EXPECT_EQ(s.ShowPool, c.show) << c.what;
        EXPECT_EQ(s.QuinellaPool, c.quinella) << c.what;
        EXPECT_EQ(s.ExactaPool, c.exacta) << c.what;
    }
}

TEST(ComputePoolTotals, TwelveRunnersUseAllTwentySevenColumns) {
    MeetingState s = RaceOf(12);
    s.PoolAmounts(11, 15) = 10;  // last quinella column
    s.PoolAmounts(0, 16) = 45;   // first exacta column
    s.PoolAmounts(10, 27) = 45;  // last exacta column
    ComputePoolTotals(s);
    EXPECT_EQ(s.QuinellaPool, 4);
    EXPECT_EQ(s.ExactaPool, 40);
}

TEST(SetFavouriteEntry, MostWinMoneyAndTheLowestIndexOnEqualAmounts) {
    MeetingState s = RaceOf(6);
    for (int i = 0; i < 6; ++i) s.PoolAmounts(i, 1) = 700;
    s.PoolAmounts(3, 1) = 900;
    s.PoolAmounts(5, 1) = 900;
    s.PoolAmounts(6, 1) = 5000;  // not running
    SetFavouriteEntry(s);
    EXPECT_EQ(s.FavouriteEntry, 3);
}

TEST(SortCrowdOrder, LargestDrawFirstAndEqualDrawsKeepTheirOrder) {
    MeetingState s = RaceOf(5);
    Table<float, 0, 11> draw{};
    draw[0] = 1.0f;
    draw[1] = 3.0f;
    draw[2] = 3.0f;
    draw[3] = 0.5f;
    draw[4] = 3.0f;
    SortCrowdOrder(s, draw);
    // The three equal draws 1, 2 and 4 keep their entry order.
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) order.push_back(s.RunningOrder[i]);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 0, 3}));
}

TEST(CrowdRatingOf, RatingsEarningsAndLastFinishAtTheDistance) {
    struct Case {
        const char* what;
        int furlongs;
        Surface surface;
        std::int32_t earnings;
        int starts;
        const char* last6;
        const char* last8;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"mile on dirt, ratings only", 8, Surface::Dirt, 0, 0, "00/00", "00/00", 291},
        {"mile on turf uses the turf factor", 8, Surface::Turf, 0, 0, "00/00", "00/00", 169},
        {"six furlongs", 6, Surface::Dirt, 0, 0, "00/00", "00/00", 123},
        {"mile: earnings per start x 0.014", 8, Surface::Dirt, 20000, 4, "00/00", "00/00", 361},
        {"six: earnings per start x 0.01", 6, Surface::Dirt, 20000, 4, "00/00", "00/00", 173},
        {"mile: won its last mile of 8", 8, Surface::Dirt, 0, 0, "05/08", "01/08", 361},
        {"six: won its last sprint of 8", 6, Surface::Dirt, 0, 0, "01/08", "08/08", 176},
        {"last of 8 gains nothing", 8, Surface::Dirt, 0, 0, "01/08", "08/08", 291},
        {"a field of 00 gains nothing", 8, Surface::Dirt, 0, 0, "00/00", "03/00", 291},
    };
    for (const auto& c : cases) {
        MeetingState s = RaceOf(5);
        s.RaceFurlongs = static_cast<std::int16_t>(c.furlongs);
        s.TrackSurface = c.surface;
        HorseRecord h = testing::MakeHorse(1, "Test");
        h.TurfFactor = 8;
        h.Earnings = c.earnings;
        h.Starts = static_cast<std::int16_t>(c.starts);
        h.LastFinish6f = c.last6;
        h.LastFinish8f = c.last8;
        EXPECT_EQ(CrowdRatingOf(h, s), c.expected) << c.what;
    }
}

// A field of 5 whose imagined races all finish in entry order (every draw 0
// after the opening), so every cell can be worked out by hand.
TEST(SeedCrowdMoney, DrawsInTheirOrderAndRunsTheImaginedRaces) {
    MeetingState s = RaceOf(5);
    s.PoolAmounts(7, 20) = 55;  // leftovers of a bigger field are cleared
    std::vector<float> script;
    for (int k = 0; k < 50; ++k) script.push_back(static_cast<float>(k + 1) / 64.0f);
    script.push_back(0.0f);  // 100 imagined races
    ScriptedRandom random(script);
    random.fallback = 0.0f;
    CrowdWork work;
    SeedCrowdMoney(s, random, work);

    EXPECT_EQ(work.ImaginedRaces, 100);
    EXPECT_EQ(random.draws, 50 + 1 + 100 * (5 + 3 + 10 + 4));
    EXPECT_EQ(work.CrowdRating[0], 291);
    EXPECT_EQ(s.PoolAmounts(7, 20), 0);

    auto r = [](int k) { return static_cast<float>(k + 1) / 64.0f; };
    // Each runner draws place, show, then its eight non-self combination cells.
    auto opening = [&](int runner, int draw, float base, float spread) {
        return Nearest32(base + r(runner * 10 + draw) * spread);
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.PoolAmounts(i, 2), opening(i, 0, 222.0f, 800.0f)) << i;
        EXPECT_EQ(s.PoolAmounts(i, 3), opening(i, 1, 199.0f, 800.0f)) << i;
        EXPECT_EQ(s.PoolAmounts(i, i + 4), 0) << i;
        EXPECT_EQ(s.PoolAmounts(i, 5 + i + 4), 0) << i;
    }
    // Row 1 skips its own cells (j = 2 and j = 7): place 10, show 11, then
    // j = 1 -> 12, j = 3 -> 13, ..., j = 6 -> 16, j = 8 -> 17, ..., j = 10 -> 19.
    EXPECT_EQ(s.PoolAmounts(1, 6), Nearest32(50.0f + 200.0f * r(13)));
    EXPECT_EQ(s.PoolAmounts(1, 13), Nearest32(50.0f + 200.0f * r(19)));

    // Win: the imagined winner gains 121 x 1.4, the second 64 x 1.4, the third 25 x 1.4.
    EXPECT_EQ(s.PoolAmounts(0, 1), 678 + 100 * 169);
    EXPECT_EQ(s.PoolAmounts(1, 1), 678 + 100 * 90);
    EXPECT_EQ(s.PoolAmounts(2, 1), 678 + 100 * 35);
    EXPECT_EQ(s.PoolAmounts(3, 1), 678);
    EXPECT_EQ(s.PoolAmounts(4, 1), 678);
    // Quinella with the winner: d dollars each race, copied to the mirror.
    for (int j = 1; j < 5; ++j) {
        EXPECT_EQ(s.PoolAmounts(j, 4), Nearest32(50.0f + 200.0f * r(j * 10 + 2)) + 100 * (5 - j)) << j;
        EXPECT_EQ(s.PoolAmounts(0, j + 4), s.PoolAmounts(j, 4)) << j;
    }
    // Exacta of the winner: d(d - 2) each race, so the last runner loses $100.
    EXPECT_EQ(s.PoolAmounts(1, 9), Nearest32(50.0f + 200.0f * r(16)) + 800);
    EXPECT_EQ(s.PoolAmounts(3, 9), Nearest32(50.0f + 200.0f * r(36)));
    EXPECT_EQ(s.PoolAmounts(4, 9), Nearest32(50.0f + 200.0f * r(46)) - 100);
}

// A place opening of 222 + draw x 800 that lands on a half dollar only
// once its product is rounded: the sum is then taken to the nearest dollar,
// halves to even. A compiler that fused the multiply and the add into one
// rounding would open these cells a dollar the other way, and the crowd's
// pools (the Sharp Public's totals too) would differ from machine to machine.
TEST(SeedCrowdMoney, AnOpeningOnTheHalfDollarRoundsTheProductFirst) {
    struct Case {
        std::uint32_t bits;  // the draw is bits x 2^-24
        std::int32_t opening;
    };
    for (const Case c : {Case{933233, 266}, Case{1163919, 278}, Case{1939866, 314}, Case{2212495, 328}}) {
        MeetingState s = RaceOf(5);
        ScriptedRandom random({static_cast<float>(c.bits) * 0x1p-24f});
        random.fallback = 0.0f;  // nothing more goes to the place pool
        SeedCrowdMoney(s, random);
        EXPECT_EQ(s.PoolAmounts(0, 2), c.opening) << c.bits;
    }
}

// Every imagined race draws the same 22 values: the five runners' draws
// (runner 5 fastest), the three win factors, place then show for each of the
// first five, then the quinella draws of places 2 to 5. A draw taken out of
// its turn moves money to another cell.
TEST(SeedCrowdMoney, EachImaginedRaceDrawsInItsOrder) {
    MeetingState s = RaceOf(5);
    std::vector<float> script(50, 0.5f);  // place 622, show 599, combinations 150
    script.push_back(0.0f);               // 100 imagined races
    const std::vector<float> race = {
        0.1f, 0.2f, 0.3f, 0.4f, 0.5f,                      // order 5, 4, 3, 2, 1
        0.0f, 0.25f, 0.5f,                                 // factors 1.4, 2.4, 3.4
        0.5f, 0.25f, 0.25f, 0.5f, 0, 0, 0, 0, 0, 0,        // (16 x .5)^3 / 7 = 73 ...
        0.9f, 0.99f, 0.5f, 0.0f,                           // quinellas +6, +4, +2, +1
    };
    for (int t = 0; t < 100; ++t) script.insert(script.end(), race.begin(), race.end());
    ScriptedRandom random(script);
    random.strict = true;
    SeedCrowdMoney(s, random);
    EXPECT_TRUE(random.values.empty());

    const struct {
        int row, column;
        std::int32_t dollars;
    } cells[] = {
        {4, 1, 678 + 100 * 169}, {3, 1, 678 + 100 * 154}, {2, 1, 678 + 100 * 85}, {1, 1, 678},
        {4, 2, 622 + 100 * 73},  {4, 3, 599 + 100 * 9},   {3, 2, 622 + 100 * 6},  {3, 3, 599 + 100 * 49},
        {2, 2, 622},             {0, 3, 599},
        {3, 8, 150 + 600},       {4, 7, 150 + 600},       {2, 8, 150 + 400},      {4, 6, 150 + 400},
        {1, 8, 150 + 200},       {0, 8, 150 + 100},       {4, 4, 150 + 100},      {4, 8, 0},
        {3, 13, 150 + 800},      {2, 13, 150 + 300},      {1, 13, 150},           {0, 13, 150 - 100},
        {2, 12, 150},
    };
    for (const auto& c : cells)
        EXPECT_EQ(s.PoolAmounts(c.row, c.column), c.dollars) << c.row << ", " << c.column;
}

TEST(SeedCrowdMoney, ImaginedRacesRunFrom100To149AtTheEndsOfTheDraw) {
    const struct {
        float draw;
        int races;
    } cases[] = {
        {0.0f, 100},
        {0.5f, 125},
        {0.98f, 149},
        {1.0f - 0x1p-24f, 149},  // the highest draws of the random source
        {1.0f - 0x2p-24f, 149},
        {1.0f - 0x3p-24f, 149},
    };
    for (const auto& c : cases) {
        MeetingState s = RaceOf(5);
        std::vector<float> script(50, 0.5f);  // the opening cells
        script.push_back(c.draw);
        ScriptedRandom random(script);
        random.fallback = 0.0f;
        CrowdWork work;
        SeedCrowdMoney(s, random, work);
        EXPECT_EQ(work.ImaginedRaces, c.races) << c.draw;
    }
}

TEST(SeedCrowdMoney, TheCrowdNeverLeavesARunnerWithoutWinMoney) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        MeetingState s = RaceOf(12);
        s.RaceField[3].Rating8f = 99;
        s.RaceField[3].Earnings = 90000;
        s.RaceField[3].Starts = 3;
        ClockRandom random(seed);
        CrowdWork work;
        SeedCrowdMoney(s, random, work);
        EXPECT_GE(work.ImaginedRaces, 100);
        EXPECT_LE(work.ImaginedRaces, 149);
        for (int i = 0; i < 12; ++i) {
            EXPECT_GE(s.PoolAmounts(i, 1), 678);
            EXPECT_GE(s.PoolAmounts(i, 2), 222);
            EXPECT_GE(s.PoolAmounts(i, 3), 199);
        }
    }
}

}  // namespace
}  // namespace verdano
