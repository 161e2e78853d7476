/*
 * Runs the trifecta and superfecta pools from the crowd's first dollar to the payout. Each pool is
 * a flat table of dollars with one cell for each finishing order, and a ticket is a list of
 * runners for each place that is expanded into such orders. Seeding clears the tickets and fills
 * the tables from the crowd's bets, recording a ticket adds its unit to each order it covers and
 * takes the cost from the seat, and settling reads the cell of the actual finish to price the
 * pool, pay the seats and carry unwon money forward. Seeding must therefore come before the
 * tickets, and settling after them.
 */
#include "wagering/exotic_pools.h"

#include <algorithm>
#include <limits>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "wagering/bets.h"
#include "wagering/order_chances.h"

namespace verdano {
namespace {

// The pools seeded and settled here. The daily double and pick 3 share some helpers and the
// results text but are not in this list.
constexpr std::array<ExoticPool, kExoticPoolCount> kPools = {ExoticPool::Trifecta, ExoticPool::Superfecta};

// The enum's value is used directly as the index into Money and CarryCents, so renumbering the
// enum moves those entries.
std::size_t At(ExoticPool pool) { return static_cast<std::size_t>(pool); }

// std::unique drops only neighbouring repeats, so the sort has to come first: {3, 1, 3} becomes
// {1, 3}. The leg is a copy, and the caller's list is untouched.
std::vector<int> Cleaned(std::vector<int> leg) {
    std::sort(leg.begin(), leg.end());
    leg.erase(std::unique(leg.begin(), leg.end()), leg.end());
    return leg;
}

// Fills one place at a time and calls itself for the next; the entries of combo before `place` are
// the runners already chosen. Legs {0,1}, {0,1}, {2} give the orders 0-1-2 and 1-0-2.
void Cover(const std::array<std::vector<int>, 4>& legs, int places, int fieldSize, std::array<int, 4>& combo,
           int place, std::vector<std::array<int, 4>>& out) {
    if (place == places) {
        out.push_back(combo);
        return;
    }
    for (int runner : Cleaned(legs[static_cast<std::size_t>(place)])) {
        if (runner < 0 || runner >= fieldSize) continue;
        // A horse can finish in one place only, so a runner already used higher up is passed over.
        // This is what lets boxes and keys repeat a runner across legs.
        if (std::find(combo.begin(), combo.begin() + place, runner) != combo.begin() + place) continue;
        combo[static_cast<std::size_t>(place)] = runner;
        Cover(legs, places, fieldSize, combo, place + 1, out);
    }
    // Puts the mark for an empty place back before returning to the place above.
    combo[static_cast<std::size_t>(place)] = -1;
}

// Sums are made in 64 bits and held to the 32-bit range here, so a huge pool or cash stops at the
// limit instead of wrapping round.
std::int32_t ClampCash(std::int64_t value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

// Expects zero or more cents. The remainder is padded to two digits: 12305 gives 123 and "5",
// shown as 123.05.
std::string CentsText(std::int64_t cents) {
    std::string c = std::to_string(cents % 100);
    if (c.size() < 2) c = "0" + c;
    return FormatNumber(static_cast<double>(cents / 100), "#,##0") + "." + c;
}

std::vector<int> OpenPools(const GameState& state) {
    std::vector<int> open;
    for (ExoticPool pool : kPools)
        if (ExoticPoolOpen(pool, state.FieldSize)) open.push_back(static_cast<int>(pool));
    return open;
}

// The unit that spends about the budget over the combinations, never under $1.
void RecordWithin(GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                  int budget) {
    // Quoted at $1 only to learn the number of combinations.
    const ExoticQuote quote = QuoteExotic(pool, legs, 1, state.FieldSize);
    if (quote.Combinations == 0) return;
    // A budget of $50 over 6 combinations gives $8 each and spends $48. A budget of $4 would give
    // 0 and is raised to the minimum, so a small budget can be overspent.
    const int unit = std::max(kExoticMinimumUnit, budget / quote.Combinations);
    // A refused ticket is dropped without a message, and the seat keeps its cash.
    if (ExoticRefusal(state, seat, pool, legs, unit).empty()) RecordExotic(state, seat, pool, legs, unit);
}

}  // namespace

// The multi-race pools name one winner a race: their places are their races.
int ExoticPlaces(ExoticPool pool) {
    switch (pool) {
        case ExoticPool::Trifecta: return 3;
        case ExoticPool::Superfecta: return 4;
        case ExoticPool::DailyDouble: return 2;
        case ExoticPool::PickThree: return 3;
    }
    return 3;
}
int ExoticLeastField(ExoticPool pool) {
    return pool == ExoticPool::Trifecta ? 6 : pool == ExoticPool::Superfecta ? 8 : 5;
}
bool ExoticPoolOpen(ExoticPool pool, int fieldSize) { return fieldSize >= ExoticLeastField(pool); }
const char* ExoticPoolName(ExoticPool pool) {
    switch (pool) {
        case ExoticPool::Trifecta: return "Trifecta";
        case ExoticPool::Superfecta: return "Superfecta";
        case ExoticPool::DailyDouble: return "Daily Double";
        case ExoticPool::PickThree: return "Pick 3";
    }
    return "Trifecta";
}
// The crowd's exotic money as a part of its win money: $10,000 to win puts about $6,000 in the
// trifecta and $3,000 in the superfecta.
double ExoticCrowdShare(ExoticPool pool) { return pool == ExoticPool::Trifecta ? 0.6 : 0.3; }

// One runner a place. An order shorter than the pool's places leaves empty legs, and a ticket with
// an empty leg covers no combination.
std::array<std::vector<int>, 4> StraightLegs(ExoticPool pool, const std::vector<int>& order) {
    std::array<std::vector<int>, 4> legs{};
    for (int p = 0; p < ExoticPlaces(pool) && p < static_cast<int>(order.size()); ++p)
        legs[static_cast<std::size_t>(p)] = {order[static_cast<std::size_t>(p)]};
    return legs;
}

// The same runners in every place: three runners make 6 trifecta orders, four make 24 superfecta
// orders.
std::array<std::vector<int>, 4> BoxLegs(ExoticPool pool, const std::vector<int>& runners) {
    std::array<std::vector<int>, 4> legs{};
    for (int p = 0; p < ExoticPlaces(pool); ++p) legs[static_cast<std::size_t>(p)] = runners;
    return legs;
}

// The keys can finish first only. One key over three others makes 1 x 3 x 2 = 6 trifecta orders; a
// runner in both lists does no harm, since repeats are passed over.
std::array<std::vector<int>, 4> KeyLegs(ExoticPool pool, const std::vector<int>& keys,
                                        const std::vector<int>& others) {
    std::array<std::vector<int>, 4> legs{};
    legs[0] = keys;
    for (int p = 1; p < ExoticPlaces(pool); ++p) legs[static_cast<std::size_t>(p)] = others;
    return legs;
}

// Twelve possible runners for each place, 1,728 or 20,736 cells. The cells of impossible orders,
// with a runner repeated, exist but stay at zero, which keeps the index simple.
int ExoticCombinationSlots(ExoticPool pool) { return pool == ExoticPool::Trifecta ? 12 * 12 * 12 : 12 * 12 * 12 * 12; }

// Reads the order as a number in base 12: entries 2, 0, 5 give 2 x 144 + 0 x 12 + 5 = 293. Each
// place used must hold an entry from 0 to 11; a trifecta ignores the fourth.
int ExoticCombinationIndex(ExoticPool pool, const std::array<int, 4>& e) {
    int index = 0;
    for (int p = 0; p < ExoticPlaces(pool); ++p) index = index * 12 + e[static_cast<std::size_t>(p)];
    return index;
}

std::vector<std::array<int, 4>> ExoticCombinations(ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                                                   int fieldSize) {
    std::vector<std::array<int, 4>> out;
    // The -1 marks a place not filled; a trifecta leaves the fourth that way.
    std::array<int, 4> combo{-1, -1, -1, -1};
    Cover(legs, ExoticPlaces(pool), fieldSize, combo, 0, out);
    return out;
}

ExoticQuote QuoteExotic(ExoticPool pool, const std::array<std::vector<int>, 4>& legs, int unit, int fieldSize) {
    ExoticQuote q;
    q.Combinations = static_cast<int>(ExoticCombinations(pool, legs, fieldSize).size());
    // Widened before multiplying: a superfecta of all 12 runners in every place has 11,880
    // combinations, so a large unit could overflow an int.
    q.Cost = static_cast<long long>(q.Combinations) * unit;
    return q;
}

std::string QuoteText(const ExoticQuote& quote) {
    return FormatNumber(quote.Combinations, "#,##0") + (quote.Combinations == 1 ? " combination, $" : " combinations, $") +
           FormatNumber(static_cast<double>(quote.Cost), "#,###,##0");
}

// An empty answer means the ticket can be taken. Otherwise the text is that of the first rule
// broken, from the pool itself down to the seat's cash. Nothing is changed here.
std::string ExoticRefusal(const GameState& state, int seat, ExoticPool pool,
                          const std::array<std::vector<int>, 4>& legs, double unit) {
    const std::string name = ExoticPoolName(pool);
    if (!ExoticPoolOpen(pool, state.FieldSize))
        return "The " + name + " is run only in fields of " + std::to_string(ExoticLeastField(pool)) +
               " or more.  No bet was placed.";
    if (static_cast<int>(state.Exotics.Tickets.size()) >= kMaxExoticTickets)
        return "No more trifecta or superfecta tickets can be taken on this race: the windows hold " +
               std::to_string(kMaxExoticTickets) + " a race.  No bet was placed.";
    const int combos = QuoteExotic(pool, legs, 1, state.FieldSize).Combinations;
    if (combos == 0) return "The ticket covers no order of different runners.  No bet was placed.";
    if (unit < kExoticMinimumUnit) return "The minimum is $1 a combination.  No bet was placed.";
    // Only whole dollars are bet: $2.75 on 6 combinations costs $12. The sum stays in double so
    // that a huge typed number reaches the limit below without overflowing an int.
    const double cost = std::floor(unit) * combos;
    if (cost > kExoticMaximumCost) return "The most a ticket can cost is $99,999.  No bet was placed.";
    if (cost > state.PlayerCash[seat]) return kFundsMessage;
    return {};
}

bool PlaceExotic(GameState& state, Dialogs& dialogs, int seat, ExoticPool pool,
                 const std::array<std::vector<int>, 4>& legs, std::string_view unitTyped) {
    const double unit = ParseNumber(unitTyped);
    const std::string refusal = ExoticRefusal(state, seat, pool, legs, unit);
    if (!refusal.empty()) {
        dialogs.Message(refusal, kExoticRefusedTitle, Icon::Exclamation);
        return false;
    }
    // Turned into an int only now, after the refusal test has put a limit on the cost.
    RecordExotic(state, seat, pool, legs, Int(unit));
    return true;
}

// Makes no checks of its own, so callers ask ExoticRefusal first; that also keeps the cost within
// an int and within the seat's cash.
void RecordExotic(GameState& state, int seat, ExoticPool pool, const std::array<std::vector<int>, 4>& legs,
                  int unit) {
    auto& money = state.Exotics.Money[At(pool)];
    // A table of the wrong size is started afresh at zero, so that every index below falls inside
    // it.
    if (money.size() != static_cast<std::size_t>(ExoticCombinationSlots(pool)))
        money.assign(static_cast<std::size_t>(ExoticCombinationSlots(pool)), 0);
    ExoticTicket t;
    t.Seat = seat;
    t.Pool = pool;
    for (std::size_t p = 0; p < 4; ++p)
        if (static_cast<int>(p) < ExoticPlaces(pool)) t.Legs[p] = Cleaned(legs[p]);
    t.Unit = unit;
    // Expanded from the cleaned legs kept in the ticket, so that the cost, the pool and the later
    // check for a hit agree.
    const auto combos = ExoticCombinations(pool, t.Legs, state.FieldSize);
    t.Combinations = static_cast<int>(combos.size());
    t.Cost = t.Combinations * unit;
    for (const auto& c : combos) {
        std::int32_t& cell = money[static_cast<std::size_t>(ExoticCombinationIndex(pool, c))];
        // Each order gets the full unit, not a part of it; the pool therefore grows by the
        // ticket's whole cost.
        cell = ClampCash(std::int64_t{cell} + unit);
    }
    state.PlayerCash[seat] -= t.Cost;
    state.Exotics.Tickets.push_back(t);
}

// Spreads the crowd's money over every possible order. The chances come from the Sharp Public's
// runs if they were counted, else from its exacta money for the first two places, else from the
// win pool alone.
void SeedExoticPools(GameState& state) {
    ExoticBook& book = state.Exotics;
    book.Tickets.clear();
    const int f = state.FieldSize;
    double crowdWin = 0, crowdExacta = 0;
    for (int i = 0; i < f; ++i) crowdWin += std::max(0, state.PoolAmounts(i, 1));
    // Exacta money lies in columns f + 4 to 2f + 3, one for each winner, with the second horse as
    // the row: 12 to 19 in a field of 8.
    for (int r = 0; r < f; ++r)
        for (int c = f + 4; c <= 2 * f + 3; ++c) crowdExacta += std::max(0, state.PoolAmounts(r, c));
    // The Sharp Public's exacta money is its runs' order of the first two, and
    // its runs' orders of the first three are counted too.
    const bool sharp = state.SharpPublic && crowdExacta > 0;
    // 1,728 is 12 x 12 x 12, the trifecta table's size; counts of another size are not used.
    const bool fromRuns = state.SharpPublic && book.SharpRuns > 0 && book.SharpTrifectas.size() == 1728;
    auto win = [&](int entry) { return static_cast<double>(std::max(0, state.PoolAmounts(entry, 1))); };
    const OrderChances orders = fromRuns ? EstimateOrderChances(book.SharpTrifectas, book.SharpRuns, f) : OrderChances{};
    for (ExoticPool pool : kPools) {
        auto& money = book.Money[At(pool)];
        money.assign(static_cast<std::size_t>(ExoticCombinationSlots(pool)), 0);
        // The table has been zeroed by now, so a closed pool keeps nothing from the race before.
        if (!ExoticPoolOpen(pool, f) || crowdWin <= 0) continue;
        const double total = crowdWin * ExoticCrowdShare(pool);
        std::array<std::vector<int>, 4> every{};
        std::vector<int> all;
        for (int i = 0; i < f; ++i) all.push_back(i);
        for (auto& leg : every) leg = all;
        for (const auto& c : ExoticCombinations(pool, every, f)) {
            // Each place in turn, the runner's share of the win money left.
            double chance = 1.0, left = crowdWin;
            // Counts the places already covered by chance; the loop below supplies the rest.
            int p = 0;
            if (fromRuns) {
                // The runs' orders, smoothed by a model of each place: every
                // order has its share, however rarely 2,000 runs saw it.
                chance = pool == ExoticPool::Trifecta ? orders.TrifectaChance(c[0], c[1], c[2])
                                                      : orders.SuperfectaChance(c[0], c[1], c[2], c[3]);
                p = ExoticPlaces(pool);
            } else if (sharp) {
                // The share of the exacta money on this first and second. It cannot divide by
                // zero, because sharp requires exacta money above zero.
                chance = std::max(0, state.PoolAmounts(c[1], f + c[0] + 4)) / crowdExacta;
                // Both horses' win money leaves the total, so third and fourth are shared among
                // the others.
                left -= win(c[0]) + win(c[1]);
                p = 2;
            }
            for (; p < ExoticPlaces(pool); ++p) {
                const double w = std::max(0, state.PoolAmounts(c[static_cast<std::size_t>(p)], 1));
                // With no win money left among the remaining runners, the order gets nothing, and
                // a division by zero is avoided.
                if (left <= 0) {
                    chance = 0;
                    break;
                }
                // Runners with 40, 30 and 10 of 100 win dollars: 40/100 x 30/60 x 10/30 is about
                // 0.067, so a pool of $60 puts $4 on that order.
                chance *= w / left;
                left -= w;
            }
            // Each cell is rounded by itself, so the pool's sum can differ a little from total.
            money[static_cast<std::size_t>(ExoticCombinationIndex(pool, c))] = Nearest32(total * chance);
        }
    }
    // The runs were this race's: the next race's crowd runs its own.
    book.SharpRuns = 0;
    book.SharpTrifectas.clear();
}

void ComputerExoticsRandom(GameState& state, Random& random, int winAmount) {
    const std::vector<int> open = OpenPools(state);
    if (open.empty()) return;
    const int budget = winAmount / static_cast<int>(open.size());
    for (int p : open) {
        const auto pool = static_cast<ExoticPool>(p);
        std::vector<int> left;
        for (int i = 0; i < state.FieldSize; ++i) left.push_back(i);
        std::vector<int> order;
        for (int k = 0; k < ExoticPlaces(pool); ++k) {
            // The index must stay below the number of runners left, so this relies on Next()
            // giving less than 1.
            const int pick = Int(random.Next() * static_cast<float>(left.size()));
            order.push_back(left[static_cast<std::size_t>(pick)]);
            // A drawn runner leaves the list, so the order holds different runners. Each pool
            // starts from the full field again and takes one draw a place.
            left.erase(left.begin() + pick);
        }
        // A straight ticket is one combination, so the whole share for the pool goes on it.
        RecordWithin(state, 2, pool, StraightLegs(pool, order), budget);
    }
}

void ComputerExoticsFavourites(GameState& state, int winAmount) {
    const std::vector<int> open = OpenPools(state);
    if (open.empty()) return;
    const int budget = winAmount / static_cast<int>(open.size());
    std::vector<int> byMoney;
    for (int i = 0; i < state.FieldSize; ++i) byMoney.push_back(i);
    // The stable sort keeps runners with equal money in program order, so ties give the same
    // ticket each time.
    std::stable_sort(byMoney.begin(), byMoney.end(),
                     [&](int a, int b) { return state.PoolAmounts(a, 1) > state.PoolAmounts(b, 1); });
    for (int p : open) {
        const auto pool = static_cast<ExoticPool>(p);
        // An open pool's least field is larger than its number of places, so the list is long
        // enough. With $250 for each pool, the trifecta box takes $41 x 6 = $246 and the
        // superfecta box $10 x 24 = $240.
        const std::vector<int> top(byMoney.begin(), byMoney.begin() + ExoticPlaces(pool));
        RecordWithin(state, 3, pool, BoxLegs(pool, top), budget);
    }
}

void ComputerExoticsHandicap(GameState& state, int best, int second, int winAmount) {
    const std::vector<int> open = OpenPools(state);
    if (open.empty()) return;
    const int budget = winAmount / static_cast<int>(open.size());
    std::vector<int> rest;
    for (int i = 0; i < state.FieldSize; ++i)
        if (i != best && i != second) rest.push_back(i);
    for (int p : open) {
        const auto pool = static_cast<ExoticPool>(p);
        std::array<std::vector<int>, 4> legs{};
        // The two picks fill first and second in either order, with the rest of the field below.
        // In a field of 8 that makes 2 x 6 = 12 trifecta orders and 2 x 6 x 5 = 60 superfecta
        // orders.
        legs[0] = legs[1] = {best, second};
        for (int k = 2; k < ExoticPlaces(pool); ++k) legs[static_cast<std::size_t>(k)] = rest;
        RecordWithin(state, 4, pool, legs, budget);
    }
}

ExoticPoolLine SettlePool(ExoticPool pool, std::int64_t grossDollars, std::int64_t carryInCents,
                          std::int64_t winningDollars) {
    ExoticPoolLine line;
    line.Pool = pool;
    line.Gross = grossDollars * 100;
    line.CarryIn = carryInCents;
    // Dollars times a percentage is the same number as cents, so nothing is rounded.
    line.Take = grossDollars * kExoticTakePercent;  // exact in cents
    line.WinningMoney = winningDollars;
    // The take comes from this race's bets alone; money carried in is added whole.
    const std::int64_t net = line.Gross - line.Take + carryInCents;
    if (winningDollars <= 0) {
        // PriceDimes is left unset, and SettleExotics and the results text read zero there as
        // nobody having won.
        line.CarryOut = net;  // nobody hit: all of it waits for the next race's pool
        return line;
    }
    // The $2 price cut to the dime: 2 x net / winning dollars, in dimes.
    const std::int64_t raw = net / (5 * winningDollars);
    const std::int64_t dimes = std::clamp<std::int64_t>(raw, kLeastPriceDimes, std::numeric_limits<std::int32_t>::max());
    line.PriceDimes = static_cast<std::int32_t>(dimes);
    line.Paid = winningDollars * dimes * 5;
    if (line.Paid <= net)
        line.Breakage = net - line.Paid;
    else
        line.Added = line.Paid - net;  // a minus pool: the track makes up the least price
    return line;
}

// The finish holds entries counted from 0, winner first. The seats' bets are in the tables
// already, so the gross needs no addition from the tickets.
void SettleExotics(GameState& state, const std::array<int, 4>& finish, std::int32_t raceNumber) {
    ExoticBook& book = state.Exotics;
    // LastRace is made anew for each race, while the ledger and the carry-over last from race to
    // race.
    book.LastRace.clear();
    for (ExoticPool pool : kPools) {
        if (!ExoticPoolOpen(pool, state.FieldSize)) continue;  // the carry-over waits for a field large enough
        auto& money = book.Money[At(pool)];
        if (money.size() != static_cast<std::size_t>(ExoticCombinationSlots(pool)))
            money.assign(static_cast<std::size_t>(ExoticCombinationSlots(pool)), 0);
        std::int64_t gross = 0;
        int backed = 0;
        for (std::int32_t m : money) {
            gross += m;
            backed += m > 0;
        }
        const std::int64_t winning = money[static_cast<std::size_t>(ExoticCombinationIndex(pool, finish))];
        ExoticPoolLine line = SettlePool(pool, gross, book.CarryCents[At(pool)], winning);
        line.Race = raceNumber;
        line.Runners = state.FieldSize;
        line.Backed = backed;
        for (int p = 0; p < ExoticPlaces(pool); ++p)
            line.Winners[static_cast<std::size_t>(p)] = finish[static_cast<std::size_t>(p)] + 1;
        // Stored whether or not somebody won: a won pool writes its zero here, so money paid out
        // is not carried again.
        book.CarryCents[At(pool)] = line.CarryOut;
        for (ExoticTicket& t : book.Tickets) {
            if (t.Pool != pool) continue;
            line.SeatsGross += t.Cost;
            t.Payout = 0;
            // No price means no winner, so the ticket keeps the zero payout just set.
            if (line.PriceDimes == 0) continue;
            bool hit = true;
            for (int p = 0; p < ExoticPlaces(pool); ++p) {
                const auto& leg = t.Legs[static_cast<std::size_t>(p)];
                // Each place's finisher must be in that place's leg. The finish is one single
                // order, so a ticket wins at most once and its unit counts once.
                hit = hit && std::find(leg.begin(), leg.end(), finish[static_cast<std::size_t>(p)]) != leg.end();
            }
            if (!hit) continue;
            line.SeatsWinning += t.Unit;
            // The pool pays unit x $2 price / 2; a seat's cash takes whole dollars.
            t.Payout = ClampCash(Nearest(static_cast<double>(t.Unit) * line.PriceDimes / 20.0));
            state.PlayerCash[t.Seat] = ClampCash(std::int64_t{state.PlayerCash[t.Seat]} + t.Payout);
        }
        book.LastRace.push_back(line);
        book.Ledger.push_back(line);
    }
}

// A price of 666 dimes for $2 reads 66.60 here, and 33.30 in the $1 text below, where half a dime
// is 5 cents.
std::string PriceText(std::int32_t dimes) { return CentsText(std::int64_t{dimes} * 10); }
std::string DollarPriceText(std::int32_t dimes) { return CentsText(std::int64_t{dimes} * 5); }

// Drops everything in the book, the ledger and the carried-over money included, so it is not a
// step between races of one meeting.
void ClearExoticBook(GameState& state) { state.Exotics = ExoticBook{}; }

}  // namespace verdano

namespace verdano {

std::vector<int> RunnersFromText(std::string_view text, int fieldSize) {
    std::vector<int> runners;
    std::size_t i = 0;
    while (i < text.size()) {
        // Whatever is not a digit only separates numbers, so "1, 7" and "1-7" read alike.
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100) n = n * 10 + (text[i++] - '0');
        // Program numbers become entries counted from 0; zero and numbers beyond the field are
        // dropped without a message.
        if (n >= 1 && n <= fieldSize) runners.push_back(n - 1);
    }
    // Typed order and repeats are lost here: "7,7,1" gives entries 0 and 6.
    return Cleaned(runners);
}

// A $2 trifecta of 1 and 3 over 1 and 3 over 2, 4 and 5 reads "$2 Tri 1,3/1,3/2,4,5 ($12)". Ask
// for the payout only after settling, since a zero payout reads as lost.
std::string ExoticTicketLine(const ExoticTicket& t, bool withPayout) {
    std::string legs;
    for (int p = 0; p < ExoticPlaces(t.Pool); ++p) {
        if (p > 0) legs += "/";
        std::string leg;
        for (int r : t.Legs[static_cast<std::size_t>(p)]) leg += (leg.empty() ? "" : ",") + std::to_string(r + 1);
        legs += leg;
    }
    std::string line = "$" + std::to_string(t.Unit) + " " + (t.Pool == ExoticPool::Trifecta ? "Tri " : "Super ") + legs +
                       " ($" + FormatNumber(t.Cost, "#,###,##0") + ")";
    if (withPayout) line += t.Payout > 0 ? "  won $" + FormatNumber(t.Payout, "#,###,##0") : "  lost";
    return line;
}

std::vector<std::string> ExoticTicketLines(const GameState& state, int seat, bool withPayouts) {
    std::vector<std::string> lines;
    for (const ExoticTicket& t : state.Exotics.Tickets)
        if (t.Seat == seat) lines.push_back(ExoticTicketLine(t, withPayouts));
    return lines;
}

// Reads what settling left behind: the prices in LastRace, the payouts in the tickets and the
// carry-over, so it belongs after SettleExotics.
std::string ExoticResultsText(const GameState& state) {
    const ExoticBook& book = state.Exotics;
    std::string text;
    if (book.LastRace.empty()) text += "No trifecta or superfecta was run in this race.\n";
    for (const ExoticPoolLine& l : book.LastRace) {
        std::string order;
        for (int p = 0; p < ExoticPlaces(l.Pool); ++p)
            order += (p ? "-" : "") + std::to_string(l.Winners[static_cast<std::size_t>(p)]);
        text += std::string(ExoticPoolName(l.Pool)) + " " + order + ": ";
        if (l.PriceDimes > 0)
            text += "$2 pays " + PriceText(l.PriceDimes) + ", $1 pays " + DollarPriceText(l.PriceDimes) + "\n";
        else
            text += "no winning ticket, $" + CentsText(l.CarryOut) + " carried over\n";
    }
    for (int seat = 1; seat <= 4; ++seat) {
        std::int64_t bet = 0, won = 0;
        for (const ExoticTicket& t : book.Tickets)
            if (t.Seat == seat) {
                bet += t.Cost;
                won += t.Payout;
            }
        // The daily double and pick 3 tickets this race settled.
        for (const ExoticTicket& t : book.MultiSettled)
            if (t.Seat == seat) {
                bet += t.Cost;
                won += t.Payout;
            }
        // A seat that bet nothing gets no line.
        if (bet == 0) continue;
        text += state.PlayerNames[seat] + ": bet $" + FormatNumber(static_cast<double>(bet), "#,###,##0") + ", won $" +
                FormatNumber(static_cast<double>(won), "#,###,##0") + "\n";
    }
    // All four pools are asked, since money can also be waiting in one that did not run in this
    // race.
    for (ExoticPool pool : {ExoticPool::Trifecta, ExoticPool::Superfecta, ExoticPool::DailyDouble, ExoticPool::PickThree})
        if (book.CarryCents[At(pool)] > 0)
            text += "Carried to the next " + std::string(ExoticPoolName(pool)) + ": $" +
                    CentsText(book.CarryCents[At(pool)]) + "\n";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace verdano

namespace verdano {

// Turns the typed lines into one leg a place. A box reads the first line, a key the first two, and
// the other ways one line for each place.
std::array<std::vector<int>, 4> LegsForWay(ExoticWay way, ExoticPool pool, const std::array<std::string, 4>& lines,
                                           int fieldSize) {
    switch (way) {
        case ExoticWay::Box: return BoxLegs(pool, RunnersFromText(lines[0], fieldSize));
        case ExoticWay::Key:
            return KeyLegs(pool, RunnersFromText(lines[0], fieldSize), RunnersFromText(lines[1], fieldSize));
        case ExoticWay::Straight:
        case ExoticWay::PartWheel: break;
    }
    std::array<std::vector<int>, 4> legs{};
    for (int p = 0; p < ExoticPlaces(pool); ++p) {
        auto& leg = legs[static_cast<std::size_t>(p)];
        leg = RunnersFromText(lines[static_cast<std::size_t>(p)], fieldSize);
        // Several runners on a straight line empty the leg instead of using the first; the ticket
        // then covers no combination and ExoticRefusal turns it down.
        if (way == ExoticWay::Straight && leg.size() > 1) leg.clear();  // one runner a place, or none
    }
    return legs;
}

}  // namespace verdano
