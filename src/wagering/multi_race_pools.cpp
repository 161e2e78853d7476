/*
 * Runs the daily double and the pick 3, whose pools stay open over two or three races.
 * SeeMultiRaceLeg opens a race's pools and notes each runner's chance; only then can RecordMulti
 * take tickets, since it looks up the open pool and adds each unit to a flat table of
 * combinations. The crowd's money joins that table when the last leg comes up, and
 * SettleMultiRace, called after each race, notes the winner and settles a pool once its last leg
 * has run. Pools, tickets, carry-overs and the card of coming races are shared through
 * state.Exotics. The card's first entry must be the current race, or the pools read as closed.
 */
#include "wagering/multi_race_pools.h"

#include <algorithm>
#include <limits>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "wagering/bets.h"

namespace verdano {
namespace {

// The order matters to ComputerMultiRandom, which draws its runners pool by pool: swapping the two
// would hand the same draws to different pools.
constexpr std::array<ExoticPool, 2> kMultiPools = {ExoticPool::DailyDouble, ExoticPool::PickThree};

// The carry-overs are indexed by the pool's enum value, so renumbering the enum would move money
// between pools.
std::size_t At(ExoticPool pool) { return static_cast<std::size_t>(pool); }

// Sorts before removing doubles, because std::unique drops only equal neighbours. A runner named
// twice would otherwise make, and charge for, the same combination twice.
std::vector<int> Cleaned(std::vector<int> leg) {
    std::sort(leg.begin(), leg.end());
    leg.erase(std::unique(leg.begin(), leg.end()), leg.end());
    return leg;
}

// Callers add in 64 bits and narrow here, so a sum past the 32-bit range stops at the limit
// instead of wrapping round. It serves both the seats' cash and the cells of a pool.
std::int32_t ClampCash(std::int64_t value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

// The race number is read from the last five characters of the race id; a shorter id gives 0.
// Tickets and pools are matched by this number, so it has to agree with the numbers on the card.
std::int32_t ThisRace(const GameState& state) {
    const std::string_view id = state.RaceId;
    return id.size() >= 5 ? ParseInt(id.substr(id.size() - 5)) : 0;
}

// Counts the tickets of all seats in both pools together, but only those opening on this race. A
// pick 3 still open from an earlier race takes up no room.
int TicketsThisRace(const GameState& state) {
    const std::int32_t race = ThisRace(state);
    return static_cast<int>(std::count_if(state.Exotics.MultiTickets.begin(), state.Exotics.MultiTickets.end(),
                                          [&](const ExoticTicket& t) { return t.FirstRace == race; }));
}

// A template so that a const book gives a const pointer and a mutable book a mutable one. The
// pointer leads into the Multi vector and dies when a pool is added or removed. Null means no such
// pool has been opened on that race.
template <typename Book>
auto PoolOf(Book& book, ExoticPool pool, std::int32_t firstRace) -> decltype(&book.Multi.front()) {
    for (auto& p : book.Multi)
        if (p.Pool == pool && p.Races[0] == firstRace) return &p;
    return nullptr;
}

// Spreads a computer seat's budget over its combinations: the quote at $1 gives their number, and
// the division drops any remainder. With $50 and 16 combinations the unit is $3 and the ticket
// costs $48. With $20 the division gives 1, the minimum lifts it to $2 and the ticket costs $32,
// so the budget can be exceeded. A ticket that would be refused, for lack of cash for instance, is
// skipped without a message.
void RecordWithin(GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                  int budget) {
    const ExoticQuote quote = QuoteMulti(pool, legs, 1, MultiLegFields(state, pool));
    if (quote.Combinations == 0) return;
    const int unit = std::max(kMultiMinimumUnit, budget / quote.Combinations);
    if (MultiRefusal(state, seat, pool, legs, unit).empty()) RecordMulti(state, seat, pool, legs, unit);
}

std::vector<int> EveryRunner(int field) {
    std::vector<int> all;
    for (int i = 0; i < field; ++i) all.push_back(i);
    return all;
}

// Leg 1 the given runners, every later leg all of its field.
std::array<std::vector<int>, 4> OverTheField(const GameState& state, ExoticPool pool, std::vector<int> first) {
    const auto fields = MultiLegFields(state, pool);
    std::array<std::vector<int>, 4> legs{};
    legs[0] = std::move(first);
    for (int k = 1; k < MultiLegs(pool); ++k) legs[static_cast<std::size_t>(k)] = EveryRunner(fields[static_cast<std::size_t>(k)]);
    return legs;
}

// Moves each ticket of this pool from the open list to the settled list, paying the winners on the
// way. Tickets match on both the pool and the first race, as two pick 3 pools can be open at once.
// The seats' totals are added to the line here, losing tickets included in the gross.
void PayTickets(ExoticBook& book, GameState& state, const MultiRacePool& pool, ExoticPoolLine& line) {
    for (auto it = book.MultiTickets.begin(); it != book.MultiTickets.end();) {
        ExoticTicket t = *it;
        if (t.Pool != pool.Pool || t.FirstRace != pool.Races[0]) {
            ++it;
            continue;
        }
        line.SeatsGross += t.Cost;
        t.Payout = 0;
        // A price of zero means that nothing is paid, so no ticket can win however its runners
        // finished.
        bool hit = line.PriceDimes > 0;
        for (int k = 0; k < MultiLegs(pool.Pool) && hit; ++k) {
            const auto& leg = t.Legs[static_cast<std::size_t>(k)];
            hit = std::find(leg.begin(), leg.end(), pool.Winners[static_cast<std::size_t>(k)]) != leg.end();
        }
        if (hit) {
            line.SeatsWinning += t.Unit;
            // The price is in dimes for a $2 bet, hence the 20: a $4 unit at 453 dimes ($45.30)
            // gives 4 x 453 / 20 = 90.6, paid as $91. The unit is paid once, because the winners
            // form a single combination.
            t.Payout = ClampCash(Nearest(static_cast<double>(t.Unit) * line.PriceDimes / 20.0));
            state.PlayerCash[t.Seat] = ClampCash(std::int64_t{state.PlayerCash[t.Seat]} + t.Payout);
        }
        book.MultiSettled.push_back(t);
        // erase returns the ticket after the removed one, so the loop must not step forward on
        // this path.
        it = book.MultiTickets.erase(it);
    }
}

// Totals the table, lets SettlePool work out the price and the carry-over, then pays the tickets
// and files the line.
void Settle(GameState& state, const MultiRacePool& pool) {
    ExoticBook& book = state.Exotics;
    std::int64_t gross = 0;
    int backed = 0;
    for (std::int32_t m : pool.Money) {
        gross += m;
        backed += m > 0;
    }
    std::array<int, 4> winners{};
    for (int k = 0; k < MultiLegs(pool.Pool); ++k) winners[static_cast<std::size_t>(k)] = pool.Winners[static_cast<std::size_t>(k)];
    const std::size_t cell = static_cast<std::size_t>(MultiCombinationIndex(pool.Pool, winners));
    // An index outside the table, a negative one included since the cast makes it huge, counts as
    // a combination nobody backed.
    const std::int64_t winning = cell < pool.Money.size() ? pool.Money[cell] : 0;
    ExoticPoolLine line = SettlePool(pool.Pool, gross, book.CarryCents[At(pool.Pool)], winning);
    line.Pool = pool.Pool;
    line.Race = pool.Races[0];
    line.Runners = pool.Fields[0];
    line.Backed = backed;
    // The line shows program numbers, which are one above the entry indices kept in the pool.
    for (int k = 0; k < MultiLegs(pool.Pool); ++k)
        line.Winners[static_cast<std::size_t>(k)] = pool.Winners[static_cast<std::size_t>(k)] + 1;
    // The new carry-over replaces the old one, which went into SettlePool as the carry-in; adding
    // the two would count that money twice.
    book.CarryCents[At(pool.Pool)] = line.CarryOut;
    // Must come before the line is stored, since it fills in the seats' totals and the two lists
    // take copies.
    PayTickets(book, state, pool, line);
    book.LastRace.push_back(line);
    book.Ledger.push_back(line);
}

// Pays back the cost of the pool's open tickets and removes them without a settled entry. The test
// itself pays the money, which works because erase_if asks it exactly once for each ticket.
void RefundPool(GameState& state, const MultiRacePool& pool) {
    ExoticBook& book = state.Exotics;
    std::erase_if(book.MultiTickets, [&](const ExoticTicket& t) {
        if (t.Pool != pool.Pool || t.FirstRace != pool.Races[0]) return false;
        state.PlayerCash[t.Seat] = ClampCash(std::int64_t{state.PlayerCash[t.Seat]} + t.Cost);
        return true;
    });
}

}  // namespace

bool IsMultiRace(ExoticPool pool) { return pool == ExoticPool::DailyDouble || pool == ExoticPool::PickThree; }
// Any pool but the pick 3 counts as two legs, so test IsMultiRace first where the pool could be
// another kind.
int MultiLegs(ExoticPool pool) { return pool == ExoticPool::PickThree ? 3 : 2; }
// The share of the crowd's win money: $10,000 to win on the first leg puts $4,000 in the double
// and $2,000 in the pick 3.
double MultiCrowdShare(ExoticPool pool) { return pool == ExoticPool::DailyDouble ? 0.4 : 0.2; }

// Gives the field size of each leg from the card, or zeros when the card does not start with the
// current race. A card too short for the pool leaves the later legs at zero, which MultiPoolOpen
// reads as closed.
std::array<int, 3> MultiLegFields(const GameState& state, ExoticPool pool) {
    std::array<int, 3> fields{};
    const auto& ahead = state.Exotics.Ahead;
    if (ahead.empty() || ahead.front().Race != ThisRace(state)) return fields;
    for (int k = 0; k < MultiLegs(pool) && k < static_cast<int>(ahead.size()); ++k)
        fields[static_cast<std::size_t>(k)] = ahead[static_cast<std::size_t>(k)].FieldSize;
    return fields;
}

// Tells whether the option is on and the card holds all the legs, not whether the pool has been
// created; OpenMultiPoolCount asks for both.
bool MultiPoolOpen(const GameState& state, ExoticPool pool) {
    if (!state.ExoticWagers || !IsMultiRace(pool)) return false;
    const auto fields = MultiLegFields(state, pool);
    for (int k = 0; k < MultiLegs(pool); ++k)
        if (fields[static_cast<std::size_t>(k)] < 1) return false;
    return true;
}

int MultiCombinationSlots(ExoticPool pool) { return pool == ExoticPool::PickThree ? 12 * 12 * 12 : 12 * 12; }

// Reads the entries as digits in base 12: 3 and 7 give 3 x 12 + 7 = 43, and a third leg of 2 gives
// 43 x 12 + 2 = 518. Each entry must lie between 0 and 11, or two combinations would share a cell.
int MultiCombinationIndex(ExoticPool pool, const std::array<int, 4>& e) {
    int index = 0;
    for (int k = 0; k < MultiLegs(pool); ++k) index = index * 12 + e[static_cast<std::size_t>(k)];
    return index;
}

// One runner from each leg, the last leg changing fastest. The same index may stand in several
// legs, as they are different races. Unused places stay at -1.
std::vector<std::array<int, 4>> MultiCombinations(ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                                                  const std::array<int, 3>& fields) {
    std::vector<std::array<int, 4>> out;
    std::array<std::vector<int>, 3> runners;
    for (int k = 0; k < MultiLegs(pool); ++k) {
        for (int r : Cleaned(legs[static_cast<std::size_t>(k)]))
            if (r >= 0 && r < fields[static_cast<std::size_t>(k)] && r < 12) runners[static_cast<std::size_t>(k)].push_back(r);
        // A leg left without a runner of its field makes the whole ticket void, so no combinations
        // come back at all.
        if (runners[static_cast<std::size_t>(k)].empty()) return out;
    }
    std::array<int, 4> combo{-1, -1, -1, -1};
    for (int a : runners[0]) {
        combo[0] = a;
        for (int b : runners[1]) {
            combo[1] = b;
            if (MultiLegs(pool) == 2) {
                out.push_back(combo);
                continue;
            }
            for (int c : runners[2]) {
                combo[2] = c;
                out.push_back(combo);
            }
        }
    }
    return out;
}

ExoticQuote QuoteMulti(ExoticPool pool, const std::array<std::vector<int>, 4>& legs, int unit,
                       const std::array<int, 3>& fields) {
    ExoticQuote q;
    q.Combinations = static_cast<int>(MultiCombinations(pool, legs, fields).size());
    // Widened before the multiplication, so a large unit cannot overflow an int.
    q.Cost = static_cast<long long>(q.Combinations) * unit;
    return q;
}

// Turns the typed lines into one list of runners a leg. Box and key borrow the helpers of the
// single-race pools; the other two ways read a line for each leg.
std::array<std::vector<int>, 4> MultiLegsForWay(ExoticWay way, ExoticPool pool, const std::array<std::string, 4>& lines) {
    // Program numbers up to 12; a leg's own field leaves out the rest.
    switch (way) {
        case ExoticWay::Box: return BoxLegs(pool, RunnersFromText(lines[0], 12));
        case ExoticWay::Key: return KeyLegs(pool, RunnersFromText(lines[0], 12), RunnersFromText(lines[1], 12));
        case ExoticWay::Straight:
        case ExoticWay::PartWheel: break;
    }
    std::array<std::vector<int>, 4> legs{};
    for (int k = 0; k < MultiLegs(pool); ++k) {
        auto& leg = legs[static_cast<std::size_t>(k)];
        leg = RunnersFromText(lines[static_cast<std::size_t>(k)], 12);
        // A straight takes one runner a race. A line with two is emptied rather than cut to the
        // first, so the ticket has no combinations and is refused instead of being placed on a
        // guess.
        if (way == ExoticWay::Straight && leg.size() > 1) leg.clear();
    }
    return legs;
}

// Returns the first reason that applies, or an empty string. The open test comes first because the
// number of combinations depends on the fields of the card.
std::string MultiRefusal(const GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                         double unit) {
    if (!MultiPoolOpen(state, pool))
        return pool == ExoticPool::DailyDouble
                   ? "The Daily Double needs the field of the next race, which could not be drawn.  No bet was placed."
                   : "The Pick 3 needs the fields of the next two races, which could not be drawn.  No bet was placed.";
    if (TicketsThisRace(state) >= kMaxExoticTickets)
        return "No more daily double or pick 3 tickets can be taken on this race: the windows hold " +
               std::to_string(kMaxExoticTickets) + " a race.  No bet was placed.";
    const int combos = QuoteMulti(pool, legs, 1, MultiLegFields(state, pool)).Combinations;
    if (combos == 0) return "The ticket names no runner of every race.  No bet was placed.";
    if (unit < kMultiMinimumUnit) return "The minimum is $2 a combination.  No bet was placed.";
    // Only whole dollars of the unit count: $2.75 on 12 combinations costs $24. The sum stays a
    // double so that a huge typed number can still be compared with the limit.
    const double cost = std::floor(unit) * combos;
    if (cost > kExoticMaximumCost) return "The most a ticket can cost is $99,999.  No bet was placed.";
    if (cost > state.PlayerCash[seat]) return kFundsMessage;
    return {};
}

bool PlaceMulti(GameState& state, Dialogs& dialogs, int seat, ExoticPool pool,
                const std::array<std::vector<int>, 4>& legs, std::string_view unitTyped) {
    const double unit = ParseNumber(unitTyped);
    const std::string refusal = MultiRefusal(state, seat, pool, legs, unit);
    if (!refusal.empty()) {
        dialogs.Message(refusal, kExoticRefusedTitle, Icon::Exclamation);
        return false;
    }
    // The unit is narrowed to an int only now: the refusal has already bounded the cost of the
    // ticket, and with it the unit.
    RecordMulti(state, seat, pool, legs, Int(unit));
    return true;
}

// Makes no check of cash, cost or ticket limit, so callers ask MultiRefusal first. The full cost
// leaves the seat's cash and the unit goes into every covered cell: 12 combinations at $2 take $24
// and add $2 to 12 cells.
void RecordMulti(GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs, int unit) {
    const std::int32_t race = ThisRace(state);
    MultiRacePool* open = PoolOf(state.Exotics, pool, race);
    if (!open) return;  // the pool opens with the race's entries
    ExoticTicket t;
    t.Seat = seat;
    t.Pool = pool;
    t.FirstRace = race;
    const auto fields = MultiLegFields(state, pool);
    for (int k = 0; k < MultiLegs(pool); ++k) {
        // The stored legs keep only runners of that race's field, so the ticket's text agrees with
        // the combinations it was charged for.
        for (int r : Cleaned(legs[static_cast<std::size_t>(k)]))
            if (r >= 0 && r < fields[static_cast<std::size_t>(k)]) t.Legs[static_cast<std::size_t>(k)].push_back(r);
    }
    t.Unit = unit;
    const auto combos = MultiCombinations(pool, t.Legs, fields);
    t.Combinations = static_cast<int>(combos.size());
    t.Cost = t.Combinations * unit;
    for (const auto& c : combos) {
        std::int32_t& cell = open->Money[static_cast<std::size_t>(MultiCombinationIndex(pool, c))];
        cell = ClampCash(std::int64_t{cell} + unit);
    }
    state.PlayerCash[seat] -= t.Cost;
    state.Exotics.MultiTickets.push_back(t);
}

// Takes in the current race as a leg: works out the runners' chances, opens the pools that start
// here, then passes the chances to every pool waiting for this race. Call it when the crowd's win
// money is in and before any ticket is recorded.
void SeeMultiRaceLeg(GameState& state, std::int32_t raceNumber) {
    ExoticBook& book = state.Exotics;
    const int f = state.FieldSize;
    double crowdWin = 0;
    for (int i = 0; i < f; ++i) crowdWin += std::max(0, state.PoolAmounts(i, 1));
    // Holds twelve runners, and the loop below writes one slot for each, so the field must not be
    // larger.
    std::array<double, 12> chances{};
    // The chances from the runs serve only when they cover the whole field; otherwise a runner's
    // share of the win money stands in, or zero when there is none.
    const bool fromRuns = state.SharpPublic && static_cast<int>(book.SharpWins.size()) >= f;
    for (int i = 0; i < f; ++i)
        chances[static_cast<std::size_t>(i)] =
            fromRuns ? book.SharpWins[static_cast<std::size_t>(i)]
                     : (crowdWin > 0 ? std::max(0, state.PoolAmounts(i, 1)) / crowdWin : 0.0);
    book.SharpWins.clear();  // the next race's crowd runs its own
    // The pools opening on this race, when the card holds their legs.
    for (ExoticPool pool : kMultiPools) {
        // The second test keeps a repeated call for the same race from opening the pool twice.
        if (!MultiPoolOpen(state, pool) || PoolOf(book, pool, raceNumber)) continue;
        MultiRacePool p;
        p.Pool = pool;
        for (int k = 0; k < MultiLegs(pool); ++k) {
            p.Races[static_cast<std::size_t>(k)] = book.Ahead[static_cast<std::size_t>(k)].Race;
            p.Fields[static_cast<std::size_t>(k)] = book.Ahead[static_cast<std::size_t>(k)].FieldSize;
        }
        p.Money.assign(static_cast<std::size_t>(MultiCombinationSlots(pool)), 0);
        // The crowd's total is fixed by the win money of the first leg; later legs only decide how
        // it is spread.
        p.CrowdDollars = Nearest(crowdWin * MultiCrowdShare(pool));
        book.Multi.push_back(std::move(p));
    }
    for (MultiRacePool& p : book.Multi) {
        const int legs = MultiLegs(p.Pool);
        // LegsSeen points at the next leg to come. Since it moves on below, a second call for the
        // same race no longer matches and changes nothing.
        if (p.LegsSeen >= legs || p.Races[static_cast<std::size_t>(p.LegsSeen)] != raceNumber) continue;
        p.Chances[static_cast<std::size_t>(p.LegsSeen)] = chances;
        // Earlier legs only store their chances, because the spread needs those of all the legs.
        // Until the last leg is seen, the table holds nothing but the seats' money.
        if (++p.LegsSeen < legs || p.CrowdIn) continue;
        p.CrowdIn = true;
        std::array<std::vector<int>, 4> every{};
        for (int k = 0; k < legs; ++k) every[static_cast<std::size_t>(k)] = EveryRunner(p.Fields[static_cast<std::size_t>(k)]);
        for (const auto& c : MultiCombinations(p.Pool, every, p.Fields)) {
            double chance = 1.0;
            // The chances multiply: with $4,000 from the crowd, 0.25 in the first leg and 0.10 in
            // the second give 0.025, or $100. The result is added to the cell, which may already
            // hold tickets.
            for (int k = 0; k < legs; ++k)
                chance *= p.Chances[static_cast<std::size_t>(k)][static_cast<std::size_t>(c[static_cast<std::size_t>(k)])];
            // Under half a dollar holds nothing, as in the other exotic pools.
            std::int32_t& cell = p.Money[static_cast<std::size_t>(MultiCombinationIndex(p.Pool, c))];
            cell = ClampCash(std::int64_t{cell} + Nearest32(static_cast<double>(p.CrowdDollars) * chance));
        }
    }
}

int OpenMultiPoolCount(const GameState& state) {
    int n = 0;
    for (ExoticPool pool : kMultiPools) n += MultiPoolOpen(state, pool) && PoolOf(state.Exotics, pool, ThisRace(state)) != nullptr;
    return n;
}

// Seat 2 bets a straight, with one draw for each leg of an open pool. A closed pool uses no draw,
// so the sequence of the generator depends on which pools are open.
void ComputerMultiRandom(GameState& state, Random& random, int budgetPerPool) {
    for (ExoticPool pool : kMultiPools) {
        if (!MultiPoolOpen(state, pool)) continue;
        const auto fields = MultiLegFields(state, pool);
        std::array<std::vector<int>, 4> legs{};
        for (int k = 0; k < MultiLegs(pool); ++k) {
            const int n = fields[static_cast<std::size_t>(k)];
            // A draw of 0.62 in a field of 8 gives 4.96, so entry 4. The cap keeps a product
            // rounded up to n inside the field.
            legs[static_cast<std::size_t>(k)] = {std::min(n - 1, Int(random.Next() * static_cast<float>(n)))};
        }
        RecordWithin(state, 2, pool, legs, budgetPerPool);
    }
}

// Seat 3 takes the two runners with the most win money in this race and every runner of the later
// legs, where no money is known yet. The stable sort gives ties to the lower entry. With later
// fields of 8 and 10 the double has 16 combinations and the pick 3 has 160.
void ComputerMultiFavourites(GameState& state, int budgetPerPool) {
    std::vector<int> byMoney = EveryRunner(state.FieldSize);
    std::stable_sort(byMoney.begin(), byMoney.end(),
                     [&](int a, int b) { return state.PoolAmounts(a, 1) > state.PoolAmounts(b, 1); });
    byMoney.resize(std::min<std::size_t>(2, byMoney.size()));
    for (ExoticPool pool : kMultiPools)
        if (MultiPoolOpen(state, pool)) RecordWithin(state, 3, pool, OverTheField(state, pool, byMoney), budgetPerPool);
}

// Seat 4 puts its two choices over every runner of the later legs. Should both be the same runner,
// the leg is cleaned to one and the unit is worked out from fewer combinations.
void ComputerMultiHandicap(GameState& state, int best, int second, int budgetPerPool) {
    for (ExoticPool pool : kMultiPools)
        if (MultiPoolOpen(state, pool))
            RecordWithin(state, 4, pool, OverTheField(state, pool, {best, second}), budgetPerPool);
}

// Records the winner, an entry index, in each pool that has a leg here, and settles those now
// complete. The settled list is emptied first, so it holds only the tickets decided by the latest
// race.
void SettleMultiRace(GameState& state, int winner, std::int32_t raceNumber) {
    ExoticBook& book = state.Exotics;
    book.MultiSettled.clear();
    std::vector<MultiRacePool> open;
    for (MultiRacePool& p : book.Multi) {
        const int legs = MultiLegs(p.Pool);
        if (p.LegsRun >= legs || p.Races[static_cast<std::size_t>(p.LegsRun)] != raceNumber) {
            // A pool whose leg this race should have been: the card was drawn again.
            RefundPool(state, p);
            continue;
        }
        p.Winners[static_cast<std::size_t>(p.LegsRun)] = winner;
        // Unfinished pools move to the new list; settled and refunded ones are left behind and
        // vanish when it replaces the old.
        if (++p.LegsRun < legs) {
            open.push_back(std::move(p));
            continue;
        }
        Settle(state, p);
    }
    book.Multi = std::move(open);
    // Drops the race just run, so the next one leads the card. Until the race id moves on as well,
    // the two disagree and the pools read as closed.
    if (!book.Ahead.empty() && book.Ahead.front().Race == raceNumber) book.Ahead.erase(book.Ahead.begin());
}

// Closes everything before the card is drawn again: ticket costs go back to their seats and entry
// fees to seat 1. The fees are not in the returned total, which covers tickets only. The
// carry-overs are left as they are.
MultiRefund RefundMultiRaceTickets(GameState& state) {
    ExoticBook& book = state.Exotics;
    MultiRefund refund;
    for (const ExoticTicket& t : book.MultiTickets) {
        state.PlayerCash[t.Seat] = ClampCash(std::int64_t{state.PlayerCash[t.Seat]} + t.Cost);
        ++refund.Tickets;
        refund.Dollars += t.Cost;
    }
    // The owner's horse entered in a race of the card no longer runs in it.
    for (const RaceAhead& r : book.Ahead)
        if (r.EnteredHorse > 0 && r.EntryFee > 0) state.PlayerCash[1] = ClampCash(std::int64_t{state.PlayerCash[1]} + r.EntryFee);
    book.MultiTickets.clear();
    book.Multi.clear();
    book.Ahead.clear();
    return refund;
}

std::string MultiRefundText(const MultiRefund& refund) {
    const std::string dollars = "$" + FormatNumber(static_cast<double>(refund.Dollars), "#,###,##0");
    if (refund.Tickets == 1)
        return "The open daily double or pick 3 ticket was refunded (" + dollars +
               "): the races it names will be drawn again.";
    return "The " + std::to_string(refund.Tickets) + " open daily double and pick 3 tickets were refunded (" + dollars +
           " in all): the races they name will be drawn again.";
}

// Shows the box only when tickets were refunded; entry fees alone go back without a message.
void RefundMultiRaceTickets(GameState& state, Dialogs& dialogs) {
    const MultiRefund refund = RefundMultiRaceTickets(state);
    if (refund.Tickets > 0) dialogs.Message(MultiRefundText(refund), kMultiRefundTitle, Icon::Information);
}

// Settles the double once for each runner of the second leg, as if it had won, and keeps just the
// price; the pool and the carry-over do not change. Entry r of the result is the $2 price in dimes
// for runner r. The result is empty unless exactly one leg has run.
std::vector<std::int32_t> DailyDoubleWillPays(const MultiRacePool& pool, std::int64_t carryInCents) {
    std::vector<std::int32_t> pays;
    if (pool.Pool != ExoticPool::DailyDouble || pool.LegsRun != 1 || pool.Winners[0] < 0) return pays;
    std::int64_t gross = 0;
    for (std::int32_t m : pool.Money) gross += m;
    for (int r = 0; r < pool.Fields[1]; ++r) {
        // The same layout as MultiCombinationIndex: with first winner 3 the cells start at 36, and
        // runner 7 is cell 43.
        const std::size_t cell = static_cast<std::size_t>(12 * pool.Winners[0] + r);
        const std::int64_t winning = cell < pool.Money.size() ? pool.Money[cell] : 0;
        pays.push_back(SettlePool(pool.Pool, gross, carryInCents, winning).PriceDimes);
    }
    return pays;
}

// Looks for the double whose second leg is the current race, so one that opens on this race is
// passed over.
std::vector<std::int32_t> DailyDoubleWillPays(const GameState& state) {
    const std::int32_t race = ThisRace(state);
    for (const MultiRacePool& p : state.Exotics.Multi)
        if (p.Pool == ExoticPool::DailyDouble && p.LegsRun == 1 && p.Races[1] == race)
            return DailyDoubleWillPays(p, state.Exotics.CarryCents[At(ExoticPool::DailyDouble)]);
    return {};
}

// A $2 double of entry 0 with entries 1 and 3, opened on race 12, reads "$2 DD 1/2,4 ($4) race 12
// open". Once settled, the ending gives the winnings or "lost".
std::string MultiTicketLine(const ExoticTicket& t, bool settled) {
    std::string legs;
    for (int k = 0; k < MultiLegs(t.Pool); ++k) {
        if (k > 0) legs += "/";
        std::string leg;
        for (int r : t.Legs[static_cast<std::size_t>(k)]) leg += (leg.empty() ? "" : ",") + std::to_string(r + 1);
        legs += leg;
    }
    std::string line = "$" + std::to_string(t.Unit) + (t.Pool == ExoticPool::DailyDouble ? " DD " : " P3 ") + legs +
                       " ($" + FormatNumber(t.Cost, "#,###,##0") + ") race " + std::to_string(t.FirstRace);
    if (settled) line += t.Payout > 0 ? "  won $" + FormatNumber(t.Payout, "#,###,##0") : "  lost";
    else line += "  open";
    return line;
}

// The tickets decided by the latest race come first, then those still open.
std::vector<std::string> MultiTicketLines(const GameState& state, int seat) {
    std::vector<std::string> lines;
    for (const ExoticTicket& t : state.Exotics.MultiSettled)
        if (t.Seat == seat) lines.push_back(MultiTicketLine(t, true));
    for (const ExoticTicket& t : state.Exotics.MultiTickets)
        if (t.Seat == seat) lines.push_back(MultiTicketLine(t, false));
    return lines;
}

}  // namespace verdano
