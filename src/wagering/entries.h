// The entries window's rules: what happens when it opens, on Start Race and
// on Cancel.
#pragma once

#include "core/game_state.h"
#include "platform/ports.h"

namespace verdano {

// Window load: claim flags cleared, the crowd's money, the first computer bet.
void LoadEntries(GameState& state, Ports& ports);

// "&Start Race": rival claims, the computer players' bets, the favourite.
void StartRaceFromEntries(GameState& state, Ports& ports);

// "&Cancel": no race (EligibleCount 86), the entry fee given back.
void CancelEntries(GameState& state);

}  // namespace verdano
