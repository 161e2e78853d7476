// The pools as the meeting's statistics see them: the rows of the Bet Types
// view, and one pool of one race as the pools file sets it out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/exotic_book.h"

namespace verdano {

// A row of the Bet Types view: a classic pool (its PoolKind, 0 win to 4
// exacta) or an exotic one (its ExoticPool). The exotic rows count and show
// only with Exotic Wagers on. A new pool is a new line here.
struct BetPoolRow {
    const char* Name;
    bool Exotic;
    int Pool;
};
inline constexpr std::array<BetPoolRow, 9> kBetPoolRows = {{
    {"Win", false, 0},
    {"Place", false, 1},
    {"Show", false, 2},
    {"Quinella", false, 3},
    {"Exacta", false, 4},
    {"Trifecta", true, static_cast<int>(ExoticPool::Trifecta)},
    {"Superfecta", true, static_cast<int>(ExoticPool::Superfecta)},
    {"Daily Double", true, static_cast<int>(ExoticPool::DailyDouble)},
    {"Pick 3", true, static_cast<int>(ExoticPool::PickThree)},
}};
inline constexpr int kBetPoolRowCount = static_cast<int>(kBetPoolRows.size());
inline constexpr int kClassicPoolRows = 5;

// One pool of one race, in cents, so that every line adds up exactly:
// Gross + CarryIn + Added = Paid + Take + Breakage + CarryOut.
struct PoolLedgerLine {
    std::int32_t Race = 0;
    std::string Pool;  // as the Bet Types view names it
    std::int64_t Gross = 0, CarryIn = 0, Take = 0, Breakage = 0, CarryOut = 0, Added = 0, Paid = 0;
    // Each winning combination ("3", "3-5") with its $2 price in dimes (0
    // when nobody held it); the exotic pools have a $1 price too.
    std::vector<std::string> Winners;
    std::vector<std::int32_t> PriceDimes;
    bool DollarPrice = false;

    bool operator==(const PoolLedgerLine&) const = default;
};

}  // namespace verdano
