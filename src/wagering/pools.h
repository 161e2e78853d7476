// The five pari-mutuel pools: the money table, the net totals, the crowd's
// opening money and the favourite.
#pragma once

#include <cstdint>

#include "state/game_state.h"
#include "platform/random.h"

namespace verdano {

// The pool a column of PoolAmounts belongs to in a field of fieldSize.
enum class PoolKind { Win, Place, Show, Quinella, Exacta };
PoolKind PoolOfColumn(int column, int fieldSize);

// Columns in use: 1 to 2 x field + 3.
inline int PoolColumnCount(int fieldSize) { return 2 * fieldSize + 3; }

// Recomputes WinPool ... ExactaPool from PoolAmounts. Every single addition
// is taken to the nearest dollar before the next, as the tote always has.
void ComputePoolTotals(GameState& state);

// The crowd's scratch tables while it studies the field.
struct CrowdWork {
    Table<std::int32_t, 0, 11> CrowdRating{};
    Table<float, 0, 11> CrowdDraw{};
    int ImaginedRaces = 0;
};

// The crowd's strength figure of one runner for this race's distance and
// surface: ratings, earnings per start and last finish at the distance.
std::int32_t CrowdRatingOf(const HorseRecord& horse, const GameState& state);

// Fills every pool cell with the simulated public's money: an even opening
// seed, then 100 to 149 races run in the crowd's head.
void SeedCrowdMoney(GameState& state, Random& random);
void SeedCrowdMoney(GameState& state, Random& random, CrowdWork& work);

// Entries in the order of one imagined race (largest draw first) into
// RunningOrder; equal draws keep their order.
void SortCrowdOrder(GameState& state, const Table<float, 0, 11>& crowdDraw);

// The entry with the most win money (lowest index on equal amounts).
void SetFavouriteEntry(GameState& state);

}  // namespace verdano
