// The pools of every race, classic and exotic, in cents: what each took in,
// kept, paid and carried, so that the money can be checked pool by pool,
// and the pools file that sets them out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace verdano {

// The five classic pools of the race just run, at the prices its tickets
// were paid. The take is the pool less what its price shares out: 20% of
// the win, place and show money; the quinella's price shares half of its
// 80% and the exacta's 4/9 of the money. Paid is the winning money at the
// $2 price (a seat's ticket takes it to the nearest dollar). A classic pool
// carries nothing over: what no winner holds stays as breakage, and where
// the least price of $2.10 costs more than the pool holds the track adds it.
std::vector<PoolLedgerLine> ClassicPoolLines(const MeetingState& state, std::int32_t race);

// An exotic pool's line as the pools file sets it out.
PoolLedgerLine LedgerLineOf(const ExoticPoolLine& line);

// At the end of a race, once every ticket is paid: its classic pools and,
// with Exotic Wagers on, the exotic pools it settled, into PoolLedger.
void LedgerPoolsOfRace(MeetingState& state);

// Gross + carry-over in + added = paid + take + breakage + carry-over out,
// to the cent, and no part below zero.
bool AddsUp(const PoolLedgerLine& line);

// Cents as dollars with a point, never a thousands separator, whatever the
// locale: "1234.05", "-0.50".
std::string CentsField(std::int64_t cents);

inline constexpr const char* kPoolsCsvHeader =
    "race,pool,gross,carry_in,take,breakage,carry_out,added,winners,price_2,price_1,paid";

// The pools file: the header, then a line a pool and race in ledger order.
// Several winning combinations (place, show) are set apart by spaces, their
// prices in the same order; a price is empty where nobody held the
// combination and price_1 where the pool has no $1 price. Lines end in CR LF.
std::string PoolsCsv(const std::vector<PoolLedgerLine>& ledger);

}  // namespace verdano
