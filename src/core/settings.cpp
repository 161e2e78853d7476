/*
 * Both functions open the same window; SettingsAction, set before the call, is what tells the two
 * uses apart.
 */
#include "core/settings.h"

namespace verdano {

void ConfirmRaceSettings(GameState& state, Ports& ports, SettingsScreens& screens) {
    (void)ports;
    state.SettingsAction = 0;
    screens.ShowRaceType();
}

void ViewRaceSettings(GameState& state, SettingsScreens& screens) {
    state.SettingsAction = 99;
    screens.ShowRaceType();
    state.SettingsAction = 0;
}

}  // namespace verdano
