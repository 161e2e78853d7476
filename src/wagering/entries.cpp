#include "wagering/entries.h"

#include "wagering/pools.h"

namespace verdano {

void LoadEntries(GameState& state, Ports& ports) {
    for (auto& h : state.RaceField) h.ClaimFlag = 0;
    SeedCrowdMoney(state, ports.random);
    ComputePoolTotals(state);
}

void StartRaceFromEntries(GameState& state, Ports& ports) {
    (void)ports;
    SetFavouriteEntry(state);
}

void CancelEntries(GameState& state) {
    state.EligibleCount = 86;
    if (state.HumanPlayers == 1 && state.EntryFee > 0) state.PlayerCash[1] += state.EntryFee;
}

}  // namespace verdano
