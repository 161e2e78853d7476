// What "Next Race" does: the race number, the settings step, the stable for
// a single owner, then the race card.
#pragma once

#include "game/settings.h"
#include "platform/ports.h"
#include "racing/race_card.h"
#include "state/game_state.h"

namespace verdano {

// The click of "Next Race" (mnuNewGame). Does nothing while a race runs.
// A setup (a season's) may set the race after the settings step and hold the
// draw to some horses.
void NextRace(MeetingState& state, Ports& ports, SettingsScreens& settings, RaceCardScreens& screens,
              RaceSetup* setup = nullptr);

}  // namespace verdano
