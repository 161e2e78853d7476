// The five pari-mutuel pools: the money table, the net totals, the crowd's
// opening money and the favourite.
#pragma once

#include "core/game_state.h"
#include "platform/random.h"

namespace verdano {

// Recomputes WinPool ... ExactaPool from PoolAmounts.
void ComputePoolTotals(GameState& state);

// Fills every pool cell with the simulated public's money.
void SeedCrowdMoney(GameState& state, Random& random);

// The entry with the most win money (lowest index on equal amounts).
void SetFavouriteEntry(GameState& state);

}  // namespace verdano
