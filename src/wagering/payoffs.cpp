/*
 * Pays the tickets of a finished race out of the pool table. SettleBets gets the first three
 * program numbers from FirstThreeFinishers, reads each slip back through ReadTicket, matches its
 * row and column against those numbers and prices a winning cell from its pool. BetPayouts is
 * overwritten but PlayerCash is added to, so a second call for the same race would pay the seats
 * twice. Pool totals and finishing order must be final before it runs.
 */
#include "wagering/payoffs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/numbers.h"

namespace verdano {

namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Twice the pool per dollar in the winning cell, cut to the dime, in dimes:
// Int(20 × pool / money). An empty or negative cell has no price, so the
// ticket falls back to the minimum payout.
double PriceDimes(double pool, std::int32_t money) {
    if (money <= 0) return 0.0;
    return std::floor(20.0 * pool / static_cast<double>(money));
}

std::int32_t ClampCash(std::int64_t value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

}  // namespace

std::optional<Ticket> ReadTicket(std::string_view slip) {
    // The length is tested too because AllDigits is true for empty text.
    if (slip.size() != 10 || !AllDigits(slip)) return std::nullopt;
    Ticket t = ParseTicket(slip);
    if (t.Seat < 1 || t.Seat > 4 || t.Row > 11 || t.Column < 1 || t.Column > 27) return std::nullopt;
    return t;
}

std::array<int, 3> FirstThreeFinishers(const MeetingState& state) {
    std::array<int, 3> w{};
    for (int k = 0; k < 3; ++k) {
        int n = ParseInt(state.View.BoardNumbers[k]);
        if (n < 1 || n > state.FieldSize) n = state.RunningOrder[k] + 1;
        w[static_cast<std::size_t>(k)] = n;
    }
    return w;
}

void SettleBets(MeetingState& state) {
    if (state.BetCount <= 0) return;
    const auto [w1, w2, w3] = FirstThreeFinishers(state);
    const int f = state.FieldSize;
    const auto& pool = state.PoolAmounts;

    // The place and show shares are taken to whole dollars before pricing.
    const double placeShare = static_cast<double>(
        Nearest((static_cast<double>(state.PlacePool) - pool(w1 - 1, 2) - pool(w2 - 1, 2)) / 2.0));
    const double showShare = static_cast<double>(Nearest(
        (static_cast<double>(state.ShowPool) - pool(w1 - 1, 3) - pool(w2 - 1, 3) - pool(w3 - 1, 3)) /
        3.0));

    const int bets = std::min<int>(state.BetCount, Table<std::string, 0, 30>::size());
    for (int k = 1; k <= bets; ++k) {
        // Cleared before the slip is read, so an unreadable slip leaves 0 and not an earlier
        // payout.
        state.BetPayouts[k - 1] = 0;
        auto ticket = ReadTicket(state.BetSlips[k - 1]);
        if (!ticket) continue;
        const int a = ticket->Amount, c = ticket->Column, r = ticket->Row;
        const int n = r + 1;
        const double u = a / 2.0;  // $2 units; may end in .5
        bool won = false;
        std::int64_t h = 0;
        if (c == 1) {
            if (n == w1) {
                won = true;
                // With $8000 in the pool and $3100 on the cell the price is 51 dimes; a $5 bet has
                // u = 2.5, and 2.5 x 51 / 10 = 12.75 pays $13.
                h = Nearest(u * PriceDimes(state.WinPool, pool(r, 1)) / 10.0);
            }
        } else if (c == 2) {
            if (n == w1 || n == w2) {
                won = true;
                // The share is profit only, so the stake is added back.
                h = Nearest(u * PriceDimes(placeShare, pool(r, 2)) / 10.0 + a);
            }
        } else if (c == 3) {
            if (n == w1 || n == w2 || n == w3) {
                won = true;
                h = Nearest(u * PriceDimes(showShare, pool(r, 3)) / 10.0 + a);
            }
        } else if (c <= f + 3) {
            // A pair can be bet on either of its two mirrored cells, so both orders win.
            if ((n == w2 && c == w1 + 3) || (n == w1 && c == w2 + 3)) {
                won = true;
                h = Nearest(u * PriceDimes(state.QuinellaPool / 2.0, pool(r, c)) / 10.0);
            }
        } else if (c == f + 3 + w1 && n == w2) {
            won = true;
            h = Nearest(u * PriceDimes(state.ExactaPool, pool(r, c)) / 10.0);
        }
        // Only winners get this minimum. It also lifts a place or show ticket whose share came out
        // negative: $20 returns at least $21.
        if (won) h = std::max<std::int64_t>(h, Nearest(1.05 * a));
        state.BetPayouts[k - 1] = ClampCash(h);
        state.PlayerCash[ticket->Seat] = ClampCash(std::int64_t{state.PlayerCash[ticket->Seat]} + h);
    }
}

}  // namespace verdano
