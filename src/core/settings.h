// Race settings: distance, field, speed, surface, type, sound and auto mode,
// the random draw of settings and the settings step before each race.
#pragma once

#include "core/game_state.h"
#include "platform/ports.h"

namespace verdano {

// Opens the "Current Settings" window (RaceType) modally.
class SettingsScreens {
public:
    virtual ~SettingsScreens() = default;
    virtual void ShowRaceType() = 0;
};

// The settings step of Next Race: random settings in auto mode, otherwise
// the settings window until the players accept.
void ConfirmRaceSettings(GameState& state, Ports& ports, SettingsScreens& screens);

// The entries window's view of the settings (no random choice offered).
void ViewRaceSettings(GameState& state, SettingsScreens& screens);

}  // namespace verdano
