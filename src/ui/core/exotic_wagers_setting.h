// Settings > Exotic Wagers: the trifecta and superfecta open beside the
// classic pools, kept with the player's settings between starts.
#pragma once

namespace verdano {

class Rorod;

inline constexpr const char* kExoticWagersKey = "ExoticWagers";

// Puts the item just before Sharp Public, which ends the Settings menu, and
// reads the kept choice into the game.
void InstallExoticWagersHandlers(Rorod& window);

}  // namespace verdano
