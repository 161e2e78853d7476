// What "Next Race" does: the race number, the settings step, the stable for
// a single owner, then the race card.
#pragma once

#include "game/settings.h"
#include "platform/ports.h"
#include "racing/race_card.h"
#include "state/game_state.h"

namespace verdano {

// The click of "Next Race" (mnuNewGame). Does nothing while a race runs.
void NextRace(GameState& state, Ports& ports, SettingsScreens& settings, RaceCardScreens& screens);

}  // namespace verdano
