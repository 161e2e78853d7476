/*
 * Rebuilds each pool of a race as a ledger line in cents and writes the ledger out as CSV.
 * ClassicPoolLines prices the five classic pools again from the pool table, with the same
 * finishers and share rounding as SettleBets, while LedgerLineOf converts exotic lines that are
 * already settled. LedgerPoolsOfRace appends both kinds to PoolLedger, so it should run once a
 * race. AddsUp checks a line's balance, and PoolsCsv formats the lines through CentsField.
 */
#include "wagering/pool_ledger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/numbers.h"
#include "wagering/exotic_pools.h"
#include "wagering/payoffs.h"

namespace verdano {

namespace {

constexpr std::int32_t kLeastClassicDimes = 21;  // $2.10, 1.05 times the stake

// The $2 price in dimes as the tickets are paid: Int(20 x share / money),
// and never below $2.10; a cell without money has no price.
std::int32_t ClassicPrice(double share, std::int64_t money, std::int32_t stakeDimes) {
    if (money <= 0) return 0;
    // stakeDimes is 20 for place and show, whose share leaves the $2 stake out, and 0 for the
    // other pools. A share of $3000 on $1300 gives floor(46.15) + 20 = 66 dimes, or $6.60; a share
    // of $10 on $1000 gives 20, raised to 21.
    const double dimes = std::floor(20.0 * share / static_cast<double>(money)) + stakeDimes;
    return static_cast<std::int32_t>(std::max<double>(dimes, kLeastClassicDimes));
}

// What the price shares out against what was paid: the rest is breakage, and
// what the price costs beyond it the track adds.
void Balance(PoolLedgerLine& line, std::int64_t sharedCents) {
    // Gross and Paid must be complete before this call. Only one of Breakage and Added is set,
    // which keeps gross + added equal to paid + take + breakage.
    line.Take = line.Gross - sharedCents;
    if (line.Paid <= sharedCents)
        line.Breakage = sharedCents - line.Paid;
    else
        line.Added = line.Paid - sharedCents;
}

// Money at a $2 price in dimes, in cents.
std::int64_t AtPrice(std::int64_t dollars, std::int32_t dimes) { return dollars * dimes * 5; }

}  // namespace

std::vector<PoolLedgerLine> ClassicPoolLines(const MeetingState& state, std::int32_t race) {
    const int f = state.FieldSize;
    const auto w = FirstThreeFinishers(state);
    const auto& cell = state.PoolAmounts;
    auto money = [&](int program, int column) -> std::int64_t { return cell(program - 1, column); };
    std::array<PoolLedgerLine, kClassicPoolRows> lines;
    for (int p = 0; p < kClassicPoolRows; ++p) {
        lines[static_cast<std::size_t>(p)].Race = race;
        lines[static_cast<std::size_t>(p)].Pool = kBetPoolRows[static_cast<std::size_t>(p)].Name;
    }
    // The names bind by position, so kBetPoolRows must list its pools in this same order or the
    // lines carry the wrong names.
    auto& [win, place, show, quinella, exacta] = lines;
    for (int r = 0; r < f; ++r) {
        win.Gross += std::int64_t{cell(r, 1)} * 100;
        place.Gross += std::int64_t{cell(r, 2)} * 100;
        show.Gross += std::int64_t{cell(r, 3)} * 100;
        // A quinella pair's money stands in two mirrored cells.
        for (int c = 4; c <= f + 3; ++c) quinella.Gross += std::int64_t{cell(r, c)} * 50;
        // Exacta columns follow the f quinella columns: in a field of 8 they run from 12 to 19.
        for (int c = f + 4; c <= 2 * f + 3; ++c) exacta.Gross += std::int64_t{cell(r, c)} * 100;
    }

    auto winner = [](PoolLedgerLine& line, std::string combination, std::int64_t held, std::int32_t dimes) {
        line.Winners.push_back(std::move(combination));
        line.PriceDimes.push_back(dimes);
        // A price in dimes for $2 is 5 cents a dollar for each dime: $300 held at 66 dimes costs
        // 300 x 66 x 5 = 99000 cents, or $990.
        line.Paid += AtPrice(held, dimes);
    };

    const std::int64_t w1 = money(w[0], 1);
    winner(win, std::to_string(w[0]), w1, ClassicPrice(state.WinPool, w1, 0));
    Balance(win, std::int64_t{state.WinPool} * 100);

    // Place and show pay the stake back and a whole-dollar share of the rest.
    const double placeShare = static_cast<double>(
        Nearest((static_cast<double>(state.PlacePool) - money(w[0], 2) - money(w[1], 2)) / 2.0));
    for (int k = 0; k < 2; ++k) {
        const std::int64_t held = money(w[static_cast<std::size_t>(k)], 2);
        winner(place, std::to_string(w[static_cast<std::size_t>(k)]), held, ClassicPrice(placeShare, held, 20));
    }
    // PlacePool covers the returned stakes as well as both shares, so all of it counts as shared
    // out. What rounding the share and the price leaves over or short ends in Breakage or Added.
    Balance(place, std::int64_t{state.PlacePool} * 100);

    const double showShare = static_cast<double>(Nearest(
        (static_cast<double>(state.ShowPool) - money(w[0], 3) - money(w[1], 3) - money(w[2], 3)) / 3.0));
    for (int k = 0; k < 3; ++k) {
        const std::int64_t held = money(w[static_cast<std::size_t>(k)], 3);
        winner(show, std::to_string(w[static_cast<std::size_t>(k)]), held, ClassicPrice(showShare, held, 20));
    }
    Balance(show, std::int64_t{state.ShowPool} * 100);

    const int low = std::min(w[0], w[1]), high = std::max(w[0], w[1]);
    // Either mirrored cell would do; this one has the higher number as its row and the lower as
    // its column.
    const std::int64_t q = money(high, low + 3);
    winner(quinella, std::to_string(low) + "-" + std::to_string(high), q,
           ClassicPrice(state.QuinellaPool / 2.0, q, 0));
    // 50 cents a dollar, because the price above shares out only half of QuinellaPool.
    Balance(quinella, std::int64_t{state.QuinellaPool} * 50);

    // An exacta cell has the second horse as its row and the winner as its column.
    const std::int64_t e = money(w[1], f + 3 + w[0]);
    winner(exacta, std::to_string(w[0]) + "-" + std::to_string(w[1]), e, ClassicPrice(state.ExactaPool, e, 0));
    Balance(exacta, std::int64_t{state.ExactaPool} * 100);

    return {lines.begin(), lines.end()};
}

PoolLedgerLine LedgerLineOf(const ExoticPoolLine& l) {
    PoolLedgerLine line;
    line.Race = l.Race;
    line.Pool = ExoticPoolName(l.Pool);
    line.Gross = l.Gross;
    line.CarryIn = l.CarryIn;
    line.Take = l.Take;
    line.Breakage = l.Breakage;
    line.CarryOut = l.CarryOut;
    line.Added = l.Added;
    line.Paid = l.Paid;
    std::string combination;
    for (int p = 0; p < ExoticPlaces(l.Pool); ++p)
        combination += (p ? "-" : "") + std::to_string(l.Winners[static_cast<std::size_t>(p)]);
    // An exotic line has one winning combination, joined as in "4-7-2", and so one price.
    line.Winners = {combination};
    line.PriceDimes = {l.PriceDimes};
    // Only the pools of $1 combinations post a $1 price.
    line.DollarPrice = l.Pool == ExoticPool::Trifecta || l.Pool == ExoticPool::Superfecta;
    return line;
}

void LedgerPoolsOfRace(MeetingState& state) {
    const std::string digits = state.RaceId.size() >= 5 ? state.RaceId.substr(state.RaceId.size() - 5) : "";
    for (PoolLedgerLine& line : ClassicPoolLines(state, ParseInt(digits))) state.PoolLedger.push_back(std::move(line));
    // Exotics.LastRace must already hold this race's settled pools; they are placed after the
    // classic ones.
    if (state.ExoticWagers)
        for (const ExoticPoolLine& line : state.Exotics.LastRace) state.PoolLedger.push_back(LedgerLineOf(line));
}

bool AddsUp(const PoolLedgerLine& l) {
    // Signs are tested apart from the sum, because a negative part could otherwise be hidden by
    // another: gross 100 with paid 120 and take -20 would still balance.
    const bool parts = l.Gross >= 0 && l.CarryIn >= 0 && l.Take >= 0 && l.Breakage >= 0 && l.CarryOut >= 0 &&
                       l.Added >= 0 && l.Paid >= 0;
    return parts && l.Gross + l.CarryIn + l.Added == l.Paid + l.Take + l.Breakage + l.CarryOut;
}

std::string CentsField(std::int64_t cents) {
    // Negated as unsigned, since the lowest 64-bit value has no positive counterpart and negating
    // it signed would overflow.
    const std::uint64_t whole = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string part = std::to_string(whole % 100);
    if (part.size() < 2) part = "0" + part;
    return (cents < 0 ? "-" : "") + std::to_string(whole / 100) + "." + part;
}

std::string PoolsCsv(const std::vector<PoolLedgerLine>& ledger) {
    std::string csv = std::string(kPoolsCsvHeader) + "\r\n";
    for (const PoolLedgerLine& l : ledger) {
        std::string winners, price2, price1;
        for (std::size_t k = 0; k < l.Winners.size(); ++k) {
            // A missing price counts as 0, which stands for no price.
            const std::int32_t dimes = k < l.PriceDimes.size() ? l.PriceDimes[k] : 0;
            const char* gap = k ? " " : "";
            winners += gap + l.Winners[k];
            // Every place's price keeps its place in the list; one nobody held is "-".
            if (l.Winners.size() > 1) {
                price2 += gap + (dimes ? CentsField(std::int64_t{dimes} * 10) : "-");
                if (l.DollarPrice) price1 += gap + (dimes ? CentsField(std::int64_t{dimes} * 5) : "-");
            } else if (dimes) {
                // Dimes become cents for the $2 price, and half of that for $1: 51 dimes give 5.10
                // and 2.55.
                price2 = CentsField(std::int64_t{dimes} * 10);
                if (l.DollarPrice) price1 = CentsField(std::int64_t{dimes} * 5);
            }
        }
        // The order of the fields must match kPoolsCsvHeader.
        csv += std::to_string(l.Race) + "," + l.Pool + "," + CentsField(l.Gross) + "," + CentsField(l.CarryIn) + "," +
               CentsField(l.Take) + "," + CentsField(l.Breakage) + "," + CentsField(l.CarryOut) + "," +
               CentsField(l.Added) + "," + winners + "," + price2 + "," + price1 + "," + CentsField(l.Paid) + "\r\n";
    }
    return csv;
}

}  // namespace verdano
