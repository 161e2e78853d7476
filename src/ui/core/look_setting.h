// Settings > Size and Settings > High Contrast: the game's look for low
// vision, kept with the player's settings on this machine.
#pragma once

#include <string>

namespace verdano {

class Rorod;

// The box a chosen size shows: a size takes effect at the next start.
std::string SizeChosenText(int percent, int inEffect);

// The Size submenu and the High Contrast item, before the crowd's choice
// that ends the menu; high contrast, if stored, is put on at once.
void InstallLookHandlers(Rorod& window);

}  // namespace verdano
