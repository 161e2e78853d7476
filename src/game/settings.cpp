/*
 * Applies a choice of distance, surface, field, race type or speed to the meeting state, along
 * with the texts and flags the windows read. Six furlongs and turf exclude each other, so
 * whichever stands refuses the other with a message and the state stays unchanged. The random draw
 * goes through the same selection functions as a menu choice, which keeps purse, texts and buttons
 * in step. The settings step and its window talk through SettingsAction: the window asks for a
 * redraw there, and the step draws again and reopens it until no request is left.
 */
#include "game/settings.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "racing/track_records.h"

namespace verdano {
namespace {

constexpr const char* kTitle = "Verdano";

// Int(Rnd * n) in single precision, kept below n even if the product
// rounds up to n.
int DrawBelow(Random& random, int n) {
    // A draw of 0.74 with n = 4 gives 2.96 and so 2; results start at 0, and callers add their own
    // base.
    return std::min(Int(random.Next() * static_cast<float>(n)), n - 1);
}

// The photo and results of the race just run read the field, distance and
// surface; once one of them changes for the next race those windows would
// show a race that never was, so their buttons go until a race is run.
void RetireLastRaceButtons(MeetingState& state) {
    state.View.PhotoButtonVisible = false;
    state.View.ResultsButtonVisible = false;
}

}  // namespace

void SelectSixFurlongs(MeetingState& state, Ports& ports) {
    if (state.TrackSurface == Surface::Turf) {
        ports.dialogs.Message(kNoSixOnTurfDistance, kTitle, Icon::Exclamation);
        return;
    }
    // Tested before the new value is stored, or the comparison would never see a change; choosing
    // the distance already set keeps the buttons.
    if (state.RaceFurlongs != 6) RetireLastRaceButtons(state);
    state.RaceFurlongs = 6;
    state.View.DistanceText = "6 Furlongs";
    ShowTrackRecord(state, ports.dialogs);
}

void SelectOneMile(MeetingState& state, Ports& ports) {
    if (state.RaceFurlongs != 8) RetireLastRaceButtons(state);
    state.RaceFurlongs = 8;
    state.View.DistanceText = "1 Mile";
    ShowTrackRecord(state, ports.dialogs);
}

void SelectDirt(MeetingState& state, Ports& ports) {
    if (state.TrackSurface != Surface::Dirt) RetireLastRaceButtons(state);
    state.TrackSurface = Surface::Dirt;
    state.View.TurfColour = false;
    ShowTrackRecord(state, ports.dialogs);
}

void SelectTurf(MeetingState& state, Ports& ports) {
    if (state.RaceFurlongs == 6) {
        ports.dialogs.Message(kNoSixOnTurfSurface, kTitle, Icon::Exclamation);
        return;
    }
    if (state.TrackSurface != Surface::Turf) RetireLastRaceButtons(state);
    state.TrackSurface = Surface::Turf;
    state.View.TurfColour = true;
    ShowTrackRecord(state, ports.dialogs);
}

void SelectField(MeetingState& state, int n) {
    if (n < 5 || n > 12) return;
    if (state.FieldSize != n) RetireLastRaceButtons(state);
    state.FieldSize = static_cast<std::int16_t>(n);
    // Of the purses only the stakes one depends on the field: going from 8 to 10 horses lifts it
    // from $52,000 to $60,000, and the conditions text quotes it, so both are made again.
    if (state.RaceCondition == RaceClass::Stakes) SelectRaceType(state, RaceClass::Stakes);
}

int SpeedInterval(int speed) {
    switch (speed) {
        case 0: return 120;
        case 1: return 150;
        default: return 200;
    }
}

void SelectSpeed(MeetingState& state, int speed) {
    if (speed < 0 || speed > 2) return;
    state.AnimationSpeed = static_cast<std::int16_t>(speed);
    state.View.Timer2Interval = SpeedInterval(speed);
}

std::int32_t RacePurse(RaceClass type, int fieldSize) {
    switch (type) {
        case RaceClass::Allowance: return 20000;
        case RaceClass::AllowanceMaiden: return 12000;
        case RaceClass::Claiming: return 16000;
        case RaceClass::ClaimingMaiden: return 10000;
        case RaceClass::Stakes: return fieldSize * 4000 + 20000;
    }
    return 20000;
}

std::string ConditionsText(RaceClass type, int fieldSize) {
    switch (type) {
        case RaceClass::Allowance:
            // The purses in these fixed texts repeat the figures in RacePurse, so a change must be
            // made in both; the stakes text takes its figure from there.
            return "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward";
        case RaceClass::AllowanceMaiden:
            return "ALLOWANCE Purse $12,000\r\nMaiden 3-Year-Olds and Upward";
        case RaceClass::Claiming:
            return "CLAIMING Purse $16,000\r\n3-Year-Olds and Upward\r\nCLAIMING PRICE $50,000";
        case RaceClass::ClaimingMaiden:
            return "CLAIMING Purse $10,000\r\nMaiden 3-Year-Olds and Upward\r\nCLAIMING PRICE $25,000";
        case RaceClass::Stakes:
            return "STAKES RACE Purse $" + FormatNumber(RacePurse(type, fieldSize), "##,##0") +
                   "\r\n3-Year-Olds and Upward";
    }
    return {};
}

void SelectRaceType(MeetingState& state, RaceClass type) {
    state.RaceCondition = type;
    state.Purse = RacePurse(type, state.FieldSize);
    state.View.ConditionsText = ConditionsText(type, state.FieldSize);
}

void ToggleSound(MeetingState& state) { state.SoundOn = state.SoundOn == 1 ? 0 : 1; }

void ToggleAutoMode(MeetingState& state, Ports& ports) {
    if (state.AutoMode == 1) {
        state.AutoMode = 0;
        ports.dialogs.Message(kAutoModeOffText, "Auto Mode Now Off", Icon::Information);
    } else {
        state.AutoMode = 1;
        ports.dialogs.Message(kAutoModeOnText, "Auto Mode Now On", Icon::Information);
    }
}

void DrawRandomSettings(MeetingState& state, Ports& ports) {
    ports.random.Reseed();
    // This order never meets the turf refusals.
    switch (DrawBelow(ports.random, 4)) {
        case 0:
        case 1:
            // Dirt comes first because SelectSixFurlongs refuses while turf is still set from the
            // race before. Two of the four draws lead here, so this pair is twice as likely as
            // either of the others.
            SelectDirt(state, ports);
            SelectSixFurlongs(state, ports);
            break;
        case 2:
            SelectDirt(state, ports);
            SelectOneMile(state, ports);
            break;
        default:
            // The distance comes first here, since SelectTurf refuses while six furlongs is set.
            SelectOneMile(state, ports);
            SelectTurf(state, ports);
            break;
    }
    SelectField(state, DrawBelow(ports.random, 8) + 5);
    // Repeated entries are the weights: allowance and claiming come up two times in six each, the
    // two maiden types once each.
    static constexpr RaceClass kTypes[6] = {RaceClass::Allowance, RaceClass::Allowance,
                                            RaceClass::AllowanceMaiden, RaceClass::Claiming,
                                            RaceClass::Claiming, RaceClass::ClaimingMaiden};
    SelectRaceType(state, kTypes[DrawBelow(ports.random, 6)]);
}

void ConfirmRaceSettings(MeetingState& state, Ports& ports, SettingsScreens& screens) {
    state.SettingsAction = 0;
    if (state.AutoMode == 1) {
        DrawRandomSettings(state, ports);
        return;
    }
    screens.ShowRaceType();
    while (state.SettingsAction == kSettingsRedraw) {
        DrawRandomSettings(state, ports);
        // Cleared before the window opens again: PressOk leaves SettingsAction as it is, so a
        // request still standing would draw again after the players accept.
        state.SettingsAction = 0;
        screens.ShowRaceType();
    }
}

void ViewRaceSettings(MeetingState& state, SettingsScreens& screens) {
    // Set before the window opens, because RaceTypeForm reads it once in its constructor to hide
    // the random button; cleared afterwards so that the mode does not outlast this viewing.
    state.SettingsAction = kSettingsViewOnly;
    screens.ShowRaceType();
    state.SettingsAction = 0;
}

// The labels are copies taken here, so a form already built does not follow a later draw; a new
// one is needed to show it.
RaceTypeForm::RaceTypeForm(MeetingState& state) : state_(state) {
    RandomVisible = state.SettingsAction != kSettingsViewOnly;
    DistanceLabel = state.View.DistanceText;
    ConditionsLabel = state.View.ConditionsText;
    SurfaceLabel = state.TrackSurface == Surface::Dirt ? "On Dirt" : "On Turf";
    FieldLabel = IntText(state.FieldSize) + " Horse Field";
}

void RaceTypeForm::PressOk() {}

void RaceTypeForm::PressRandom() {
    // The view-only window has no random button; a stray press must not
    // turn it into a redraw request.
    if (!RandomVisible) return;
    state_.SettingsAction = kSettingsRedraw;
}

}  // namespace verdano
