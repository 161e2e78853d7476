// Settings > Race Caller: how much the game's own voice calls of each race,
// and, while a screen reader runs, where the calls go. Kept with the
// player's settings on this machine, never in a saved game.
#pragma once

#include "game/race_caller.h"

namespace verdano {

class Rorod;

inline constexpr const char* kRaceCallerKey = "RaceCaller";
inline constexpr const char* kCallRouteKey = "CallRoute";

// The main window's caller, its settings brought up to date (the voice, the
// screen reader): what the race tells as it runs.
RaceCaller& WindowRaceCaller(Rorod& window);

// False when the game's voice has the calls and the screen reader should
// not hear them again from the board.
bool ScreenReaderHearsCalls(Rorod& window);

// The submenu and its handlers.
void InstallRaceCallerHandlers(Rorod& window);

}  // namespace verdano
