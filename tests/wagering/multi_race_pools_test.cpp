// The daily double and the pick 3: combinations and cost in each way,
// refusals, settlement leg by leg with take, breakage, least price and
// carry-over, the crowd's money, the computer seats, the refunds and the
// double's will-pays.
#include "wagering/multi_race_pools.h"
#include "wagering/tote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "support/fakes.h"
#include "wagering/wagering_fixture.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::RaceOf;
using Legs = std::array<std::vector<int>, 4>;
constexpr ExoticPool DD = ExoticPool::DailyDouble, P3 = ExoticPool::PickThree;

bool Adds(const ExoticPoolLine& l) {
    return l.Paid + l.Take + l.Breakage + l.CarryOut == l.Gross + l.CarryIn + l.Added;
}

RaceAhead Ahead(std::int32_t race, int field) {
    RaceAhead r;
    r.Race = race;
    r.FieldSize = static_cast<std::int16_t>(field);
    for (int i = 0; i < field; ++i) r.Horses.push_back(100 * race % 900 + i + 1);
    return r;
}

// Race 10 of a card of races 10, 11 and 12 with fields of 6, 8 and 5; no
// crowd money, so every dollar in the pools is a seat's.
MeetingState CardOf(std::array<int, 3> fields = {6, 8, 5}) {
    MeetingState s = RaceOf(fields[0]);
    s.ExoticWagers = true;
    s.RaceId = "RACE00010";
    for (int k = 0; k < 3; ++k) s.Exotics.Ahead.push_back(Ahead(10 + k, fields[static_cast<std::size_t>(k)]));
    return s;
}

// The card moves on to race: its field is the next on the card, and one more race is drawn after.
void NextRaceOfCard(MeetingState& s, std::int32_t race, int drawnField = 7) {
    s.RaceId = "RACE000" + std::to_string(race);
    s.FieldSize = static_cast<std::int16_t>(s.Exotics.Ahead.front().FieldSize);
    s.Exotics.Ahead.push_back(Ahead(s.Exotics.Ahead.back().Race + 1, drawnField));
}

TEST(MultiRaceCombinations, EachWayCountsAndCosts) {
    struct Case {
        const char* what;
        ExoticPool pool;
        ExoticWay way;
        std::array<std::string, 4> lines;
        int unit;
        int combinations;
        long long cost;
    };
    const Case cases[] = {
        {"double straight", DD, ExoticWay::Straight, {"3", "5"}, 2, 1, 2},
        {"straight with two on a line names nothing", DD, ExoticWay::Straight, {"3 4", "5"}, 2, 0, 0},
        {"double box of three", DD, ExoticWay::Box, {"1 2 3"}, 2, 9, 18},
        {"double key over three", DD, ExoticWay::Key, {"1", "2,3,4"}, 2, 3, 6},
        {"double part wheel, all of the next race", DD, ExoticWay::PartWheel, {"1 2", "1 2 3 4 5 6 7 8"}, 3, 16, 48},
        // Runner 7 is in no field of six: it is left out of this race's leg.
        {"double box past this race's field", DD, ExoticWay::Box, {"6 7"}, 2, 2, 4},
        {"pick 3 box of two", P3, ExoticWay::Box, {"1 2"}, 2, 8, 16},
        // The third race has five runners: 6 is left out there.
        {"pick 3 key", P3, ExoticWay::Key, {"4", "1 5 6"}, 2, 6, 12},
        {"pick 3 part wheel", P3, ExoticWay::PartWheel, {"1", "2 3", "4 5 6"}, 5, 4, 20},
        {"pick 3 leg with nobody", P3, ExoticWay::PartWheel, {"1", "", "4"}, 2, 0, 0},
    };
    const MeetingState s = CardOf();
    for (const Case& c : cases) {
        const ExoticQuote q = QuoteMulti(c.pool, MultiLegsForWay(c.way, c.pool, c.lines), c.unit, MultiLegFields(s, c.pool));
        EXPECT_EQ(q.Combinations, c.combinations) << c.what;
        EXPECT_EQ(q.Cost, c.cost) << c.what;
    }
    EXPECT_EQ(QuoteText(QuoteMulti(DD, MultiLegsForWay(ExoticWay::Box, DD, {"1 2 3"}), 2, {6, 8, 0})),
              "9 combinations, $18");
}

TEST(MultiRaceRefusals, EachReasonInABoxAndNoMoneyMoves) {
    struct Case {
        const char* what;
        ExoticPool pool;
        Legs legs;
        const char* unit;
        const char* text;
    };
    const Case cases[] = {
        {"a dollar", DD, Legs{std::vector{0}, {0}}, "1", "The minimum is $2 a combination.  No bet was placed."},
        {"nothing typed", P3, Legs{std::vector{0}, {0}, {0}}, "", "The minimum is $2 a combination.  No bet was placed."},
        {"no runner of the next race", DD, Legs{std::vector{0}, {}}, "2",
         "The ticket names no runner of every race.  No bet was placed."},
        // 48 combinations (6 x 8) at $209 is $10,032.
        {"past the cash", DD, Legs{std::vector{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7}}, "209",
         "Your bet exceeded your funds!  No bet was placed."},
        {"past the most a ticket costs", P3, Legs{std::vector{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4}},
         "450", "The most a ticket can cost is $99,999.  No bet was placed."},
        {"the race's tickets full", DD, Legs{std::vector{0}, {0}}, "2",
         "No more daily double or pick 3 tickets can be taken on this race: the windows hold 31 a race.  No bet was "
         "placed."},
        {"pick 3 with two races drawn", P3, Legs{std::vector{0}, {0}, {0}}, "2",
         "The Pick 3 needs the fields of the next two races, which could not be drawn.  No bet was placed."},
        {"double with this race alone", DD, Legs{std::vector{0}, {0}}, "2",
         "The Daily Double needs the field of the next race, which could not be drawn.  No bet was placed."},
    };
    for (const Case& c : cases) {
        MeetingState s = CardOf();
        const std::string what = c.what;
        if (what == "pick 3 with two races drawn") s.Exotics.Ahead.pop_back();
        if (what == "double with this race alone") s.Exotics.Ahead.resize(1);
        SeeMultiRaceLeg(s, 10);
        if (what == "the race's tickets full") {
            ExoticTicket t;
            t.FirstRace = 10;
            s.Exotics.MultiTickets.assign(kMaxExoticTickets, t);
        }
        const auto before = s.Exotics.MultiTickets.size();
        FakeDialogs dialogs;
        EXPECT_FALSE(PlaceMulti(s, dialogs, 1, c.pool, c.legs, c.unit)) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].text, c.text) << c.what;
        EXPECT_EQ(dialogs.shown[0].title, kExoticRefusedTitle);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(s.PlayerCash[1], 10000) << c.what;
        EXPECT_EQ(s.Exotics.MultiTickets.size(), before) << c.what;
    }
    // The option off: no card is drawn, the pools are closed.
    MeetingState off = CardOf();
    off.ExoticWagers = false;
    EXPECT_FALSE(MultiPoolOpen(off, DD));
}

// Hand-worked pools. The double of race 10: Ann $2 on 1/3, Random Picks a
// $5 part wheel 1,2/3,4 ($20), Automaton $8 on 2/4; gross $30, take $7.50,
// net $22.50 over $7 on 1/3: $2 pays 6.40 (cut from 6.428), breakage 10c.
// A pool all on the winner pays the least price, $2.10, the track adding
// the difference; a pool nobody hit carries its net over to the next double.
TEST(MultiRaceSettlement, HandWorkedDoublesAndPick3) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int, ExoticPool, Legs, int>> tickets;  // seat, pool, legs, unit
        std::array<int, 3> winners;  // entries, race 10 to 12
        ExoticPool pool;
        std::int64_t gross, take, breakage, carryOut, added, paid;
        std::int32_t priceDimes;
        std::array<std::int32_t, 5> payouts;  // by seat
    };
    const Case cases[] = {
        {"double with breakage",
         {{1, DD, Legs{std::vector{0}, {2}}, 2}, {2, DD, Legs{std::vector{0, 1}, {2, 3}}, 5}, {3, DD, Legs{std::vector{1}, {3}}, 8}},
         {0, 2, 0}, DD, 3000, 750, 10, 0, 0, 2240, 64, {0, 6, 16, 0, 0}},
        {"double at the least price", {{1, DD, Legs{std::vector{0}, {2}}, 100}}, {0, 2, 0}, DD, 10000, 2500, 0, 0, 3000,
         10500, 21, {0, 105, 0, 0, 0}},
        {"double nobody hit", {{3, DD, Legs{std::vector{1}, {3}}, 8}}, {0, 2, 0}, DD, 800, 200, 0, 600, 0, 0, 0,
         {0, 0, 0, 0, 0}},
        // Ann's $2 box of 1,2 (8 combinations) and Handicapper's $4 on 1/1/1:
        // $20 in, net $15 over $2 on 1/2/1, $2 pays 15.00 to the dime.
        {"pick 3", {{1, P3, MultiLegsForWay(ExoticWay::Box, P3, {"1 2"}), 2}, {4, P3, Legs{std::vector{0}, {0}, {0}}, 4}},
         {0, 1, 0}, P3, 2000, 500, 0, 0, 0, 1500, 150, {0, 15, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MeetingState s = CardOf();
        SeeMultiRaceLeg(s, 10);
        FakeDialogs dialogs;
        for (const auto& [seat, pool, legs, unit] : c.tickets)
            ASSERT_TRUE(PlaceMulti(s, dialogs, seat, pool, legs, std::to_string(unit))) << c.what;
        const auto cash = s.PlayerCash;
        SettleMultiRace(s, c.winners[0], 10);
        EXPECT_TRUE(s.Exotics.LastRace.empty()) << c.what;  // no pool ends at its first race
        NextRaceOfCard(s, 11);
        SeeMultiRaceLeg(s, 11);
        SettleMultiRace(s, c.winners[1], 11);
        if (c.pool == P3) {
            NextRaceOfCard(s, 12);
            SeeMultiRaceLeg(s, 12);
            SettleMultiRace(s, c.winners[2], 12);
        }
        const ExoticPoolLine* line = nullptr;
        for (const auto& l : s.Exotics.LastRace)
            if (l.Pool == c.pool) line = &l;
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(line->Race, 10) << c.what;
        EXPECT_EQ(line->Gross, c.gross) << c.what;
        EXPECT_EQ(line->Take, c.take) << c.what;
        EXPECT_EQ(line->Breakage, c.breakage) << c.what;
        EXPECT_EQ(line->CarryOut, c.carryOut) << c.what;
        EXPECT_EQ(line->Added, c.added) << c.what;
        EXPECT_EQ(line->Paid, c.paid) << c.what;
        EXPECT_EQ(line->PriceDimes, c.priceDimes) << c.what;
        EXPECT_TRUE(Adds(*line)) << c.what;
        EXPECT_EQ(line->Winners[0], c.winners[0] + 1) << c.what;
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(s.PlayerCash[seat], cash[seat] + c.payouts[static_cast<std::size_t>(seat)]) << c.what << seat;
        EXPECT_EQ(s.Exotics.CarryCents[static_cast<std::size_t>(c.pool)], c.carryOut) << c.what;
    }
}

// The dead double's net comes into the double of the next race, and the
// results box and the Bets lines tell of both.
TEST(MultiRaceSettlement, ADeadDoubleCarriesIntoTheNextDouble) {
    MeetingState s = CardOf();
    FakeDialogs dialogs;
    SeeMultiRaceLeg(s, 10);
    ASSERT_TRUE(PlaceMulti(s, dialogs, 1, DD, Legs{std::vector{1}, {3}}, "8"));  // 2/4: never comes in
    EXPECT_EQ(MultiTicketLines(s, 1), std::vector<std::string>{"$8 DD 2/4 ($8) race 10  open"});
    SettleMultiRace(s, 0, 10);
    NextRaceOfCard(s, 11);
    SeeMultiRaceLeg(s, 11);
    ASSERT_TRUE(PlaceMulti(s, dialogs, 2, DD, Legs{std::vector{2}, {0}}, "4"));  // 3/1 on races 11 and 12
    SettleMultiRace(s, 2, 11);
    EXPECT_EQ(s.Exotics.CarryCents[2], 600);
    EXPECT_EQ(MultiTicketLines(s, 1), std::vector<std::string>{"$8 DD 2/4 ($8) race 10  lost"});
    EXPECT_NE(ExoticResultsText(s).find("Daily Double 1-3: no winning ticket, $6.00 carried over"), std::string::npos)
        << ExoticResultsText(s);
    NextRaceOfCard(s, 12);
    SeeMultiRaceLeg(s, 12);
    s.Exotics.LastRace.clear();  // as the race's trifecta settlement starts it
    SettleMultiRace(s, 0, 12);
    const ExoticPoolLine& line = *std::find_if(s.Exotics.LastRace.begin(), s.Exotics.LastRace.end(),
                                               [](const ExoticPoolLine& l) { return l.Pool == DD; });
    // $4 in, $3 net and the $6 carried: $9 over $4 pays $4.50 for $2.
    EXPECT_EQ(line.CarryIn, 600);
    EXPECT_EQ(line.PriceDimes, 45);
    EXPECT_EQ(s.Exotics.MultiSettled.at(0).Payout, 9);
    EXPECT_EQ(s.Exotics.CarryCents[2], 0);
    EXPECT_NE(ExoticResultsText(s).find("Daily Double 3-1: $2 pays 4.50, $1 pays 2.25"), std::string::npos);
    EXPECT_NE(ExoticResultsText(s).find("Random Picks: bet $4, won $9"), std::string::npos);
}

// The crowd's money goes in once every leg's runners are seen: the product
// of each race's win shares times the pool's share of the first race's win
// money. The double's will-pays then follow for each runner of its second race.
TEST(MultiRaceCrowd, ProductOfTheLegsChancesAndTheWillPays) {
    for (bool sharp : {false, true}) {
        MeetingState s = CardOf({6, 5, 5});
        s.SharpPublic = sharp;
        for (int i = 0; i < 6; ++i) s.PoolAmounts(i, 1) = 100 * (i + 1);  // $2,100
        if (sharp) s.Exotics.SharpWins = {0.5, 0.1, 0.1, 0.1, 0.1, 0.1};
        SeeMultiRaceLeg(s, 10);
        ASSERT_EQ(s.Exotics.Multi.size(), 2u);
        std::int64_t seen = 0;
        for (auto m : s.Exotics.Multi[0].Money) seen += m;
        EXPECT_EQ(seen, 0) << "no crowd money before the second race is seen";
        SettleMultiRace(s, 0, 10);
        NextRaceOfCard(s, 11);
        for (int i = 0; i < 6; ++i) s.PoolAmounts(i, 1) = 0;
        for (int i = 0; i < 5; ++i) s.PoolAmounts(i, 1) = i == 4 ? 600 : 100;  // $1,000
        if (sharp) s.Exotics.SharpWins = {0.2, 0.2, 0.2, 0.2, 0.2};
        SeeMultiRaceLeg(s, 11);
        const MultiRacePool& dd = s.Exotics.Multi[0];
        ASSERT_EQ(dd.Pool, DD);
        EXPECT_EQ(dd.CrowdDollars, 840);  // 40% of $2,100
        // 1/5: the classic crowd 1/21 x 6/10, the Sharp Public 0.5 x 0.2.
        EXPECT_EQ(dd.Money[4], sharp ? 84 : Nearest32(840.0 / 21 * 0.6)) << sharp;
        const std::vector<std::int32_t> pays = DailyDoubleWillPays(s);
        ASSERT_EQ(pays.size(), 5u);
        std::int64_t gross = 0;
        for (auto m : dd.Money) gross += m;
        for (int r = 0; r < 5; ++r) {
            const auto on = dd.Money[static_cast<std::size_t>(r)];
            const std::int32_t expected = on > 0 ? std::max<std::int32_t>(21, static_cast<std::int32_t>(gross * 75 / (5 * on))) : 0;
            EXPECT_EQ(pays[static_cast<std::size_t>(r)], expected) << sharp << " runner " << r + 1;
        }
        // The tote board shows the same will-pays, runner by runner.
        const std::vector<DoubleWillPay> board = DoubleWillPays(s);
        ASSERT_EQ(board.size(), pays.size());
        for (std::size_t r = 0; r < board.size(); ++r) {
            EXPECT_EQ(board[r].Entry, static_cast<int>(r));
            EXPECT_EQ(board[r].Dimes, pays[r]);
        }
        // The will-pay is what the double then pays.
        SettleMultiRace(s, 4, 11);
        ASSERT_EQ(s.Exotics.LastRace.at(0).Pool, DD);
        EXPECT_EQ(s.Exotics.LastRace.at(0).PriceDimes, pays[4]);
    }
}

TEST(MultiRaceComputerSeats, EachInItsStyleWithinItsBudget) {
    MeetingState s = CardOf();
    for (int i = 0; i < 6; ++i) s.PoolAmounts(i, 1) = 100 * (i + 1);  // runner 6 the favourite, then 5
    SeeMultiRaceLeg(s, 10);
    testing::ScriptedRandom random({0.99f, 0.0f, 0.5f, 0.5f, 0.99f});
    random.strict = true;
    ComputerMultiRandom(s, random, 10);
    ComputerMultiFavourites(s, 100);
    ComputerMultiHandicap(s, 2, 3, 100);
    std::vector<std::string> lines;
    for (int seat = 2; seat <= 4; ++seat)
        for (const auto& l : MultiTicketLines(s, seat)) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "$10 DD 6/1 ($10) race 10  open",
                         "$10 P3 4/5/5 ($10) race 10  open",
                         "$6 DD 5,6/1,2,3,4,5,6,7,8 ($96) race 10  open",
                         "$2 P3 5,6/1,2,3,4,5,6,7,8/1,2,3,4,5 ($160) race 10  open",
                         "$6 DD 3,4/1,2,3,4,5,6,7,8 ($96) race 10  open",
                         "$2 P3 3,4/1,2,3,4,5,6,7,8/1,2,3,4,5 ($160) race 10  open",
                     }));
    EXPECT_EQ(OpenMultiPoolCount(s), 2);
}

TEST(MultiRaceRefunds, EveryOpenTicketBackInABoxTheCarryOversKept) {
    MeetingState s = CardOf();
    SeeMultiRaceLeg(s, 10);
    FakeDialogs dialogs;
    ASSERT_TRUE(PlaceMulti(s, dialogs, 1, DD, Legs{std::vector{0, 1}, {2}}, "2"));
    ASSERT_TRUE(PlaceMulti(s, dialogs, 3, P3, Legs{std::vector{0}, {2}, {1}}, "5"));
    s.Exotics.CarryCents[3] = 1234;
    s.Exotics.Ahead[2].EnteredHorse = 17;
    s.Exotics.Ahead[2].EntryFee = 500;  // the owner's horse entered in race 12
    RefundMultiRaceTickets(s, dialogs);
    EXPECT_EQ(s.PlayerCash[1], 10000 + 500);
    EXPECT_EQ(s.PlayerCash[3], 10000);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "The 2 open daily double and pick 3 tickets were refunded ($9 in all): the races they name will be drawn "
              "again.");
    EXPECT_EQ(dialogs.shown[0].title, kMultiRefundTitle);
    EXPECT_TRUE(s.Exotics.Ahead.empty() && s.Exotics.Multi.empty() && s.Exotics.MultiTickets.empty());
    EXPECT_EQ(s.Exotics.CarryCents[3], 1234);
    // Nothing open: no box.
    RefundMultiRaceTickets(s, dialogs);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace verdano
