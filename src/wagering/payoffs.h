// Paying the tickets of the race just run at the $2 mutual prices.
#pragma once

#include "core/game_state.h"

namespace verdano {

// Pays every ticket in BetSlips into BetPayouts and the seats' cash.
void SettleBets(GameState& state);

}  // namespace verdano
