// Track records of Elmwood Downs (RECORDS.VD).
#pragma once

#include "core/game_state.h"
#include "platform/ports.h"

namespace verdano {

// Shows the record for the current distance and surface on the board.
void ShowTrackRecord(GameState& state);

// After a race: a new or tied record is stored and announced.
void CheckTrackRecord(GameState& state, Ports& ports);

}  // namespace verdano
