// Race settings: distance, field, speed, surface, type, sound and auto mode,
// the random draw of settings and the settings step before each race.
// Every operation only changes the state; the menus show it.
#pragma once

#include <cstdint>
#include <string>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

inline constexpr const char* kNoSixOnTurfDistance =
    "There is no Six Furlong race on turf.  Set track to DIRT before changing to this distance.";
inline constexpr const char* kNoSixOnTurfSurface =
    "There is no Six Furlong race on turf.  Set distance to ONE MILE before changing to this "
    "surface.";
inline constexpr const char* kAutoModeOffText =
    "Auto Mode is now off.  You can select races manually rather than from a daily racing card.";
inline constexpr const char* kAutoModeOnText = "Auto Mode is now on.  Races will be selected randomly.";

// SettingsAction values.
inline constexpr std::int16_t kSettingsRedraw = 1;
inline constexpr std::int16_t kSettingsViewOnly = 99;

// Opens the "Current Settings" window (RaceType) modally.
class SettingsScreens {
public:
    virtual ~SettingsScreens() = default;
    virtual void ShowRaceType() = 0;
};

// ---- the Settings menu ----
// Distance and surface show the track record that goes with them, and say
// so when the records file cannot be read.
// Distance. Six furlongs is refused (with its message) while turf is set.
void SelectSixFurlongs(MeetingState& state, Ports& ports);
void SelectOneMile(MeetingState& state, Ports& ports);
// Surface. Turf is refused (with its message) while six furlongs is set.
void SelectDirt(MeetingState& state, Ports& ports);
void SelectTurf(MeetingState& state, Ports& ports);
// Field of n horses (5..12; anything else is ignored). A stakes purse follows.
void SelectField(MeetingState& state, int n);
// Playback speed 0 Fast, 1 Medium, 2 Slow with its interval; anything else is ignored.
void SelectSpeed(MeetingState& state, int speed);
// Race type: purse and conditions text.
void SelectRaceType(MeetingState& state, RaceClass type);
void ToggleSound(MeetingState& state);
// Turns auto mode over and says so.
void ToggleAutoMode(MeetingState& state, Ports& ports);

// The playback interval of a speed (120, 150, 200 ms).
int SpeedInterval(int speed);
// The purse and the board's conditions text of a race type.
std::int32_t RacePurse(RaceClass type, int fieldSize);
std::string ConditionsText(RaceClass type, int fieldSize);

// Random distance and surface, field and type (never a stakes race);
// reseeds the generator from the clock first.
void DrawRandomSettings(MeetingState& state, Ports& ports);

// The settings step of Next Race: random settings in auto mode, otherwise
// the settings window until the players accept.
void ConfirmRaceSettings(MeetingState& state, Ports& ports, SettingsScreens& screens);

// The entries window's view of the settings (no random choice offered).
void ViewRaceSettings(MeetingState& state, SettingsScreens& screens);

// What the "Current Settings" window shows and does.
class RaceTypeForm {
public:
    explicit RaceTypeForm(MeetingState& state);
    std::string DistanceLabel;    // Label2
    std::string SurfaceLabel;     // Label4
    std::string FieldLabel;       // Label5
    std::string ConditionsLabel;  // Label3, lines joined by CR LF
    bool RandomVisible = true;    // Command2
    // Both close the window.
    void PressOk();
    void PressRandom();

private:
    MeetingState& state_;
};

}  // namespace verdano
