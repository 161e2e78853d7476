#include "wagering/pools.h"

namespace verdano {

void ComputePoolTotals(GameState& state) { (void)state; }

void SeedCrowdMoney(GameState& state, Random& random) {
    (void)state;
    (void)random;
}

void SetFavouriteEntry(GameState& state) { (void)state; }

}  // namespace verdano
