// The race history RACES.VD: one 94-byte record per starter, appended after
// each race, and the starters' statistics written back to HORSES.VD.
#pragma once

#include "core/game_state.h"
#include "platform/ports.h"

namespace verdano {

// Writes the race just run. False (after telling the player) on failure.
bool RecordRaceResult(GameState& state, Dialogs& dialogs);

}  // namespace verdano
