// Settings > Racing Luck: races as open as real ones (racing/racing_luck.h).
// Kept with the player's settings on this machine, never in a saved game.
#pragma once

namespace verdano {

class Rorod;

inline constexpr const char* kRacingLuckKey = "RacingLuck";

// The item, just before the Sharp Public, and its handler; the state takes
// the kept setting.
void InstallRacingLuckHandlers(Rorod& window);

}  // namespace verdano
