// Skipping a race to its finish: the race is already computed, so the
// frames still to come are run through silently and the last one ends the
// race exactly as watching it through would.
#pragma once

#include "game/end_of_race.h"
#include "platform/ports.h"
#include "state/game_state.h"

namespace verdano {

// True while a race is at the gate (the bugle and the bell) or running.
bool RaceCanBeSkipped(const MeetingState& state);

// Space during the race: the start signals not yet given are dropped, every
// remaining frame is shown without its sounds, and the last frame runs the
// end of the race with its own sounds and boxes. True when the race ended
// here; false when no race was running.
bool SkipToFinish(MeetingState& state, Ports& ports, PlaybackScreens& screens);

}  // namespace verdano
