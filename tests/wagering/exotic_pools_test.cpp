// The trifecta and superfecta: combinations and cost, refusals, settlement
// with take, breakage, least price and carry-over, and the ledger of a
// seeded meeting with both crowds.
#include "wagering/exotic_pools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/text_format.h"
#include "support/fakes.h"
#include "wagering/seeded_meeting.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::RaceOf;
using Legs = std::array<std::vector<int>, 4>;

bool Adds(const ExoticPoolLine& l) {
    return l.Paid + l.Take + l.Breakage + l.CarryOut == l.Gross + l.CarryIn + l.Added;
}

TEST(ExoticCombinations, WaysToBetCountAndCost) {
    struct Case {
        const char* what;
        ExoticPool pool;
        Legs legs;
        int field, unit, combinations;
        long long cost;
    };
    const ExoticPool T = ExoticPool::Trifecta, S = ExoticPool::Superfecta;
    const Case cases[] = {
        {"straight", T, StraightLegs(T, {0, 1, 2}), 8, 1, 1, 1},
        {"box of three at $2", T, BoxLegs(T, {0, 1, 2}), 8, 2, 6, 12},
        {"box of four", T, BoxLegs(T, {0, 1, 2, 3}), 8, 1, 24, 24},
        {"superfecta box of five", S, BoxLegs(S, {0, 1, 2, 3, 4}), 10, 1, 120, 120},
        {"key over four", T, KeyLegs(T, {0}, {1, 2, 3, 4}), 8, 1, 12, 12},
        {"two keys over three", T, KeyLegs(T, {0, 1}, {2, 3, 4}), 8, 3, 12, 36},
        {"superfecta key over all", S, KeyLegs(S, {5}, {0, 1, 2, 3, 4, 6, 7}), 8, 1, 210, 210},
        {"part wheel", T, Legs{std::vector{0, 1}, {0, 1, 2}, {2, 3}, {}}, 8, 1, 6, 6},
        {"a runner outside the field is no leg", T, BoxLegs(T, {0, 1, 2, 9}), 8, 1, 6, 6},
        {"a runner twice in a leg counts once", T, Legs{std::vector{0, 0}, {1}, {2}, {}}, 8, 5, 1, 5},
        {"one runner in every place covers nothing", T, BoxLegs(T, {4}), 8, 1, 0, 0},
        {"a superfecta straight short of a place", S, StraightLegs(S, {0, 1, 2}), 8, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const ExoticQuote q = QuoteExotic(c.pool, c.legs, c.unit, c.field);
        EXPECT_EQ(q.Combinations, c.combinations) << c.what;
        EXPECT_EQ(q.Cost, c.cost) << c.what;
    }
    EXPECT_EQ(QuoteText({24, 48}), "24 combinations, $48");
    EXPECT_EQ(QuoteText({1, 1}), "1 combination, $1");
}

TEST(ExoticSettlement, HandWorkedPools) {
    struct Case {
        const char* what;
        std::int64_t gross, carryIn, winning;
        std::int64_t take, net;
        std::int32_t dimes;
        std::int64_t paid, breakage, added, carryOut;
    };
    const Case cases[] = {
        // $1,000: take $250, $750 net over $10 is $150.00 for $2.
        {"even price", 1000, 0, 10, 25000, 75000, 1500, 75000, 0, 0, 0},
        // $750 over $7: $214.28 cut to $214.20, 7 x $107.10 paid, 30 cents kept.
        {"breakage to the dime", 1000, 0, 7, 25000, 75000, 2142, 74970, 30, 0, 0},
        // $75 net over $90 is $1.66 a $2: the least price $2.10 costs $94.50.
        {"minus pool", 100, 0, 90, 2500, 7500, 21, 9450, 0, 1950, 0},
        {"nobody hit: carried over", 500, 0, 0, 12500, 37500, 0, 0, 0, 0, 37500},
        // $150 net of its own and $375 carried in, over $4: $262.50.
        {"carry-over brought in", 200, 37500, 4, 5000, 52500, 2625, 52500, 0, 0, 0},
        {"dead again adds the carry-over", 40, 37500, 0, 1000, 40500, 0, 0, 0, 0, 40500},
        {"an empty pool", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ExoticPoolLine l = SettlePool(ExoticPool::Trifecta, c.gross, c.carryIn, c.winning);
        EXPECT_EQ(l.Take, c.take) << c.what;
        EXPECT_EQ(l.Gross - l.Take + l.CarryIn, c.net) << c.what;
        EXPECT_EQ(l.PriceDimes, c.dimes) << c.what;
        EXPECT_EQ(l.Paid, c.paid) << c.what;
        EXPECT_EQ(l.Breakage, c.breakage) << c.what;
        EXPECT_EQ(l.Added, c.added) << c.what;
        EXPECT_EQ(l.CarryOut, c.carryOut) << c.what;
        EXPECT_TRUE(Adds(l)) << c.what;
    }
    EXPECT_EQ(PriceText(2142), "214.20");
    EXPECT_EQ(DollarPriceText(2142), "107.10");
    EXPECT_EQ(DollarPriceText(21), "1.05");
    EXPECT_EQ(PriceText(123456), "12,345.60");
}

TEST(ExoticRefusals, EachReasonInABoxAndNoMoneyMoves) {
    struct Case {
        const char* what;
        int field;
        ExoticPool pool;
        Legs legs;
        const char* unit;
        const char* text;
    };
    const ExoticPool T = ExoticPool::Trifecta, S = ExoticPool::Superfecta;
    const Case cases[] = {
        {"trifecta in five", 5, T, BoxLegs(T, {0, 1, 2}), "1",
         "The Trifecta is run only in fields of 6 or more.  No bet was placed."},
        {"superfecta in seven", 7, S, BoxLegs(S, {0, 1, 2, 3}), "1",
         "The Superfecta is run only in fields of 8 or more.  No bet was placed."},
        {"under a dollar", 8, T, BoxLegs(T, {0, 1, 2}), ".5", "The minimum is $1 a combination.  No bet was placed."},
        {"nothing typed", 8, T, BoxLegs(T, {0, 1, 2}), "", "The minimum is $1 a combination.  No bet was placed."},
        {"no order of different runners", 8, T, Legs{std::vector{0}, {0}, {0}, {}}, "1",
         "The ticket covers no order of different runners.  No bet was placed."},
        // 24 combinations at $417 is $10,008, over the seat's $10,000.
        {"past the cash", 8, T, BoxLegs(T, {0, 1, 2, 3}), "417", "Your bet exceeded your funds!  No bet was placed."},
        {"past the most a ticket costs", 12, S, BoxLegs(S, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), "20",
         "The most a ticket can cost is $99,999.  No bet was placed."},
        {"the race's tickets full", 8, S, BoxLegs(S, {0, 1, 2, 3}), "1",
         "No more trifecta or superfecta tickets can be taken on this race: the windows hold 31 a race.  No bet was "
         "placed."},
    };
    for (const Case& c : cases) {
        MeetingState s = RaceOf(c.field);
        FakeDialogs dialogs;
        if (std::string(c.what) == "the race's tickets full") s.Exotics.Tickets.resize(kMaxExoticTickets);
        EXPECT_FALSE(PlaceExotic(s, dialogs, 1, c.pool, c.legs, c.unit)) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].text, c.text) << c.what;
        EXPECT_EQ(dialogs.shown[0].title, kExoticRefusedTitle);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(s.PlayerCash[1], 10000) << c.what;
        EXPECT_EQ(s.Exotics.Tickets.size(), std::string(c.what) == "the race's tickets full" ? 31u : 0u) << c.what;
    }
    // The whole cash on one ticket is taken; "416.9" bets $416 a combination.
    MeetingState s = RaceOf(8);
    FakeDialogs dialogs;
    EXPECT_TRUE(PlaceExotic(s, dialogs, 1, T, BoxLegs(T, {0, 1, 2, 3}), "416.9"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(s.PlayerCash[1], 10000 - 24 * 416);
    EXPECT_EQ(s.Exotics.Tickets.at(0).Cost, 24 * 416);
}

// A field of eight whose crowd backs runner 1 most: the seats' tickets are
// paid at the pool's price, and a pool nobody hit passes its net on.
TEST(ExoticSettlement, TicketsPaidAndDeadPoolCarriedToTheNextRace) {
    MeetingState s = RaceOf(8);
    for (int i = 0; i < 8; ++i) s.PoolAmounts(i, 1) = 1000 * (8 - i);
    SeedExoticPools(s);
    const auto tri = static_cast<std::size_t>(ExoticPool::Trifecta);
    std::int64_t crowd = 0;
    for (auto m : s.Exotics.Money[tri]) crowd += m;
    EXPECT_NEAR(static_cast<double>(crowd), 0.6 * 36000, 0.6 * 36000 * 0.01);

    RecordExotic(s, 1, ExoticPool::Trifecta, BoxLegs(ExoticPool::Trifecta, {0, 1, 2}), 2);  // $12
    RecordExotic(s, 2, ExoticPool::Trifecta, StraightLegs(ExoticPool::Trifecta, {2, 1, 0}), 5);
    EXPECT_EQ(s.PlayerCash[1], 10000 - 12);
    const std::int64_t gross = crowd + 12 + 5;
    const std::int64_t winning = s.Exotics.Money[tri][static_cast<std::size_t>(
        ExoticCombinationIndex(ExoticPool::Trifecta, {0, 1, 2, 3}))];
    SettleExotics(s, {0, 1, 2, 3}, 12);
    const ExoticPoolLine& line = s.Exotics.LastRace.at(0);
    EXPECT_EQ(line.Gross, gross * 100);
    EXPECT_EQ(line.WinningMoney, winning);
    EXPECT_EQ(line.PriceDimes, (gross * 75) / (5 * winning));
    EXPECT_EQ((std::array<int, 4>{1, 2, 3, 0}), line.Winners);
    EXPECT_EQ(s.Exotics.Tickets[0].Payout, Nearest32(2.0 * line.PriceDimes / 20.0));
    EXPECT_EQ(s.PlayerCash[1], 10000 - 12 + s.Exotics.Tickets[0].Payout);
    EXPECT_EQ(s.Exotics.Tickets[1].Payout, 0);
    EXPECT_TRUE(Adds(line));
    ASSERT_EQ(s.Exotics.LastRace.size(), 2u);  // the superfecta too, in eight

    // Next race: nobody, not even the crowd, has 8-7-6; its net is carried over.
    SeedExoticPools(s);
    s.Exotics.Money[tri][static_cast<std::size_t>(ExoticCombinationIndex(ExoticPool::Trifecta, {7, 6, 5, 0}))] = 0;
    SettleExotics(s, {7, 6, 5, 4}, 13);
    const ExoticPoolLine dead = s.Exotics.LastRace.at(0);
    EXPECT_EQ(dead.PriceDimes, 0);
    EXPECT_EQ(dead.CarryOut, dead.Gross - dead.Take);
    EXPECT_EQ(s.Exotics.CarryCents[tri], dead.CarryOut);

    // A field of five runs neither pool: the carry-over waits for one of six.
    s.FieldSize = 5;
    SeedExoticPools(s);
    SettleExotics(s, {0, 1, 2, 3}, 14);
    EXPECT_TRUE(s.Exotics.LastRace.empty());
    EXPECT_EQ(s.Exotics.CarryCents[tri], dead.CarryOut);
    s.FieldSize = 8;
    for (int i = 0; i < 8; ++i) s.PoolAmounts(i, 1) = 1000 * (8 - i);
    SeedExoticPools(s);
    SettleExotics(s, {0, 1, 2, 3}, 15);
    EXPECT_EQ(s.Exotics.LastRace.at(0).CarryIn, dead.CarryOut);
    EXPECT_EQ(s.Exotics.Ledger.size(), 2u + 2u + 2u);
}

TEST(ExoticComputerSeats, EachInItsStyleWithinItsWinBet) {
    MeetingState s = RaceOf(8);
    for (int i = 0; i < 8; ++i) s.PoolAmounts(i, 1) = 100 * (i + 1);  // runner 8 the favourite
    SeedExoticPools(s);
    testing::ScriptedRandom random({0.99f, 0.0f, 0.5f, 0.99f, 0.0f, 0.0f, 0.0f});
    random.strict = true;
    ComputerExoticsRandom(s, random, 100);
    ComputerExoticsFavourites(s, 100);
    ComputerExoticsHandicap(s, 3, 4, 500);
    EXPECT_EQ(random.draws, 7);  // one a place: three for the trifecta, four for the superfecta
    ASSERT_EQ(s.Exotics.Tickets.size(), 6u);
    const auto& t = s.Exotics.Tickets;
    // Seat 2: 0.99 of eight is runner 8, then the first left, then the middle of six.
    EXPECT_EQ(t[0].Legs[0], std::vector<int>{7});
    EXPECT_EQ(t[0].Legs[1], std::vector<int>{0});
    EXPECT_EQ(t[0].Legs[2], std::vector<int>{4});
    EXPECT_EQ(t[0].Cost, 50);
    // Seat 3: a box of the three with the most win money, $50 over 6 combinations.
    EXPECT_EQ(t[2].Legs[0], (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(t[2].Unit, 8);
    EXPECT_EQ(t[3].Combinations, 24);
    EXPECT_EQ(t[3].Unit, 2);  // $50 over 24 combinations: $2 each
    // Seat 4: its two choices on top, the rest under: 2 x 6 trifectas.
    EXPECT_EQ(t[4].Combinations, 12);
    EXPECT_EQ(t[4].Unit, 250 / 12);
    EXPECT_EQ(t[5].Combinations, 2 * 6 * 5);
}

// Over a seeded meeting with the option on, every pool of every race adds
// up to the cent under both crowds, each carry-over brought into the next.
TEST(ExoticLedger, SeededMeetingsAddUpToTheCent) {
    for (bool sharp : {false, true}) {
        testing::TempDir dir;
        testing::SeededMeeting meeting(dir, 2024, sharp);
        meeting.state.ExoticWagers = true;
        meeting.Run(sharp ? 12 : 60);
        const auto& ledger = meeting.state.Exotics.Ledger;
        ASSERT_FALSE(ledger.empty()) << sharp;
        int paid = 0;
        std::array<std::int64_t, kAllExoticPoolCount> carry{};
        for (const ExoticPoolLine& l : ledger) {
            EXPECT_TRUE(Adds(l)) << "race " << l.Race;
            EXPECT_GE(l.Breakage, 0);
            EXPECT_EQ(l.CarryIn, carry[static_cast<std::size_t>(l.Pool)]) << "race " << l.Race;
            carry[static_cast<std::size_t>(l.Pool)] = l.CarryOut;
            paid += l.Paid > 0;
        }
        EXPECT_GT(paid, 0);
    }
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

TEST(ExoticTexts, RunnersTicketLinesAndTheResultsBox) {
    EXPECT_EQ(RunnersFromText("1 4,7", 8), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(RunnersFromText("9 0 3 3 x12", 8), (std::vector<int>{2}));
    EXPECT_TRUE(RunnersFromText("", 8).empty());

    MeetingState s = testing::RaceOf(8);
    for (int i = 0; i < 8; ++i) s.PoolAmounts(i, 1) = 1000 * (8 - i);
    SeedExoticPools(s);
    RecordExotic(s, 1, ExoticPool::Trifecta, KeyLegs(ExoticPool::Trifecta, {0}, {1, 2}), 2);
    EXPECT_EQ(ExoticTicketLines(s, 1, false), std::vector<std::string>{"$2 Tri 1/2,3/2,3 ($4)"});
    const auto tri = static_cast<std::size_t>(ExoticPool::Trifecta);
    const auto sup = static_cast<std::size_t>(ExoticPool::Superfecta);
    s.Exotics.Money[sup][static_cast<std::size_t>(ExoticCombinationIndex(ExoticPool::Superfecta, {0, 1, 2, 3}))] = 0;
    SettleExotics(s, {0, 1, 2, 3}, 7);
    const ExoticPoolLine& l = s.Exotics.LastRace[0];
    const std::string won = FormatNumber(s.Exotics.Tickets[0].Payout, "#,###,##0");
    EXPECT_EQ(ExoticTicketLines(s, 1, true), std::vector<std::string>{"$2 Tri 1/2,3/2,3 ($4)  won $" + won});
    const std::int64_t carry = s.Exotics.CarryCents[sup];
    auto cents = [](std::int64_t c) { return FormatNumber(static_cast<double>(c / 100), "#,##0") + "." +
                                             (c % 100 < 10 ? "0" : "") + std::to_string(c % 100); };
    EXPECT_EQ(ExoticResultsText(s), "Trifecta 1-2-3: $2 pays " + PriceText(l.PriceDimes) + ", $1 pays " +
                                        DollarPriceText(l.PriceDimes) + "\nSuperfecta 1-2-3-4: no winning ticket, $" +
                                        cents(carry) + " carried over\nAnn: bet $4, won $" + won +
                                        "\nCarried to the next Superfecta: $" + cents(carry));
    EXPECT_EQ(s.Exotics.CarryCents[tri], 0);
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

// The Sharp Public's first two come from its exacta money, the classic
// crowd's from its win money alone: same win cells, other trifectas.
TEST(ExoticCrowds, SharpPublicOrdersFromItsExactaMoney) {
    for (bool sharp : {false, true}) {
        MeetingState s = RaceOf(6);
        s.SharpPublic = sharp;
        for (int i = 0; i < 6; ++i) s.PoolAmounts(i, 1) = 1000;
        // Only 2 over 1 was ever seen in the runs: row 1 (second), column of winner 2.
        s.PoolAmounts(0, 6 + 1 + 4) = 900;
        s.PoolAmounts(1, 6 + 0 + 4) = 100;
        SeedExoticPools(s);
        const auto& money = s.Exotics.Money[static_cast<std::size_t>(ExoticPool::Trifecta)];
        auto at = [&](int a, int b, int c) {
            return money[static_cast<std::size_t>(ExoticCombinationIndex(ExoticPool::Trifecta, {a, b, c, 0}))];
        };
        // $3,600 in all; a quarter of the win money left is on each runner for third.
        if (sharp) {
            EXPECT_EQ(at(1, 0, 2), Nearest32(3600 * 0.9 * 0.25));
            EXPECT_EQ(at(0, 1, 2), Nearest32(3600 * 0.1 * 0.25));
            EXPECT_EQ(at(2, 3, 4), 0);
        } else {
            EXPECT_EQ(at(1, 0, 2), Nearest32(3600.0 / 120));
            EXPECT_EQ(at(2, 3, 4), Nearest32(3600.0 / 120));
        }
    }

    // With its runs at hand the Sharp Public's trifecta money follows their
    // orders where the runs saw them often, and the superfecta's fourth the
    // runners' strengths for third among the rest.
    MeetingState s = RaceOf(8);
    s.SharpPublic = true;
    for (int i = 0; i < 8; ++i) s.PoolAmounts(i, 1) = 1000;
    s.Exotics.SharpRuns = 2000;
    s.Exotics.SharpTrifectas.assign(1728, 0);
    s.Exotics.SharpTrifectas[144 * 2 + 12 * 0 + 5] = 1500;
    s.Exotics.SharpTrifectas[144 * 5 + 12 * 2 + 0] = 500;
    SeedExoticPools(s);
    const auto& tri = s.Exotics.Money[static_cast<std::size_t>(ExoticPool::Trifecta)];
    const auto& sup = s.Exotics.Money[static_cast<std::size_t>(ExoticPool::Superfecta)];
    auto triAt = [&](int a, int b, int c) {
        return tri[static_cast<std::size_t>(ExoticCombinationIndex(ExoticPool::Trifecta, {a, b, c, 0}))];
    };
    auto supAt = [&](int a, int b, int c, int d) {
        return sup[static_cast<std::size_t>(ExoticCombinationIndex(ExoticPool::Superfecta, {a, b, c, d}))];
    };
    // $4,800 in all: three quarters and a quarter, as the runs saw them.
    EXPECT_NEAR(triAt(2, 0, 5), 4800 * 0.75, 4800 * 0.005);
    EXPECT_NEAR(triAt(5, 2, 0), 4800 * 0.25, 4800 * 0.005);
    EXPECT_EQ(triAt(0, 2, 5), 0);  // runner 1 never won: far under half a dollar
    // The five never placed share the fourth alike: $2,400 x 0.75 / 5.
    EXPECT_NEAR(supAt(2, 0, 5, 7), 2400 * 0.75 / 5, 2400 * 0.005 / 5 + 1);
    for (int d : {1, 3, 4, 6}) EXPECT_EQ(supAt(2, 0, 5, d), supAt(2, 0, 5, 7)) << d;
    EXPECT_EQ(s.Exotics.SharpRuns, 0);  // used once, for this race
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

// The crowd's money against the true chance of each order, in a lopsided
// twelve whose 2,000 runs see most orders never or once, over twenty races
// of it (one race's runs miss a long shot's chance by a third either way).
// Each dollar on an order the crowd backed returns the take's 0.75 at that
// order's price, in all and on the thinly backed orders alone; every order
// whose chance is worth two dollars of the pool is backed, bar the few whose
// runners the runs happened to see too seldom.
TEST(ExoticCrowds, SharpPublicPricesFollowTheTrueChances) {
    const std::array<double, 12> strength = {0.55, 0.15, 0.1, 0.06, 0.05, 0.04, 0.02, 0.01, 0.008, 0.006, 0.004, 0.002};
    auto chanceOf = [&](int a, int b, int c) {
        const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b), C = static_cast<std::size_t>(c);
        return strength[A] * strength[B] / (1 - strength[A]) * strength[C] / (1 - strength[A] - strength[B]);
    };
    double backed = 0, back = 0, thin = 0, thinBack = 0, trueThin = 0, crowdThin = 0;
    double superWorst = 0;
    int worthTwo = 0, worthTwoBacked = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // The runs, drawn place by place with a seeded generator of the test's own.
        std::mt19937_64 random(seed);
        auto draw = [&] { return static_cast<double>(random() >> 11) * 0x1p-53; };
        MeetingState s = RaceOf(12);
        s.SharpPublic = true;
        for (int i = 0; i < 12; ++i)
            s.PoolAmounts(i, 1) = std::max(60, Nearest32(80000 * strength[static_cast<std::size_t>(i)]));
        s.Exotics.SharpRuns = 2000;
        s.Exotics.SharpTrifectas.assign(1728, 0);
        for (int run = 0; run < 2000; ++run) {
            std::array<int, 3> order{};
            double left = 1;
            for (int p = 0; p < 3; ++p) {
                double x = draw() * left;
                int pick = -1;
                for (int i = 0; i < 12; ++i) {
                    if (std::find(order.begin(), order.begin() + p, i) != order.begin() + p) continue;
                    pick = i;
                    x -= strength[static_cast<std::size_t>(i)];
                    if (x < 0) break;
                }
                order[static_cast<std::size_t>(p)] = pick;
                left -= strength[static_cast<std::size_t>(pick)];
            }
            ++s.Exotics.SharpTrifectas[static_cast<std::size_t>(144 * order[0] + 12 * order[1] + order[2])];
        }
        SeedExoticPools(s);
        const auto& money = s.Exotics.Money[static_cast<std::size_t>(ExoticPool::Trifecta)];
        double pool = 0;
        for (std::int32_t m : money) pool += m;
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 12; ++b)
                for (int c = 0; c < 12; ++c) {
                    if (a == b || a == c || b == c) continue;
                    const double p = chanceOf(a, b, c);
                    const double m = money[static_cast<std::size_t>(ExoticCombinationIndex(ExoticPool::Trifecta, {a, b, c, 0}))];
                    if (pool * p >= 2) {
                        ++worthTwo;
                        worthTwoBacked += m > 0;
                    }
                    if (m <= 0) continue;
                    backed += 1;
                    back += p * 0.75 * pool / m;
                    if (m < 25) {
                        thin += 1;
                        thinBack += p * 0.75 * pool / m;
                        trueThin += p;
                        crowdThin += m / pool;
                    }
                }
        // The superfecta's first three hold as the trifecta's do, at the
        // pools' shares (30% and 60% of the win money), each order's money
        // within the rounding of its cells. The fourth, which the runs never
        // see, is the meeting benchmark's to check against the race's own.
        const auto& superMoney = s.Exotics.Money[static_cast<std::size_t>(ExoticPool::Superfecta)];
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 12; ++b)
                for (int c = 0; c < 12; ++c) {
                    if (a == b || a == c || b == c) continue;
                    double under = 0;
                    for (int d = 0; d < 12; ++d)
                        if (d != a && d != b && d != c)
                            under += superMoney[static_cast<std::size_t>(
                                ExoticCombinationIndex(ExoticPool::Superfecta, {a, b, c, d}))];
                    const double tri = money[static_cast<std::size_t>(ExoticCombinationIndex(ExoticPool::Trifecta, {a, b, c, 0}))];
                    superWorst = std::max(superWorst, std::abs(under - tri / 2));
                }
    }
    EXPECT_GT(thin, 20 * 300);  // most backed orders are thin ones
    EXPECT_NEAR(back / backed, 0.75, 0.05);
    EXPECT_NEAR(thinBack / thin, 0.75, 0.05);
    EXPECT_NEAR(trueThin / crowdThin, 1.0, 0.1);
    EXPECT_GE(worthTwoBacked * 1000, worthTwo * 995) << worthTwoBacked << " of " << worthTwo;
    EXPECT_LE(superWorst, 9 * 0.5 + 0.5 / 2);
}

}  // namespace
}  // namespace verdano
