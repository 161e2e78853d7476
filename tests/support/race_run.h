// One race as the main window runs it, shared by the damaged-file tests and
// the fuzz targets: the seats made ready for Next Race, then Next Race and
// the playback to the last frame. Each caller brings its own windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/end_of_race.h"
#include "game/next_race.h"
#include "game/main_window.h"
#include "game/settings.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "wagering/results.h"

namespace verdano::testing {

class AcceptSettings : public SettingsScreens {
public:
    void ShowRaceType() override {}
};

// The results window at the end of the race: loaded, and what it shows kept.
class ResultsScreens : public PlaybackScreens {
public:
    ResultsScreens(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}
    void RepaintTrack() override {}
    void ShowResults() override {
        ResultsPresenter results(state_, ports_);
        results.Load();
        view = results.View();
        shown = true;
    }
    ResultsView view;
    bool shown = false;

private:
    MeetingState& state_;
    Ports& ports_;
};

struct RaceSettings {
    RaceClass type;
    int furlongs;
    Surface surface;
};

// A game in dir with `humans` seats of $100,000 each, ready for Next Race.
inline void SeatRaceDay(MeetingState& state, int humans, RaceSettings settings,
                        const std::filesystem::path& dir) {
    state.AppDir = dir;
    state.HumanPlayers = static_cast<std::int16_t>(humans);
    for (int seat = 1; seat <= 4; ++seat) {
        state.PlayerNames[seat] = "Seat " + std::to_string(seat);
        state.PlayerCash[seat] = 100000;
    }
    state.View.NextRaceEnabled = true;
    state.FieldSize = 12;
    state.RaceFurlongs = static_cast<std::int16_t>(settings.furlongs);
    state.TrackSurface = settings.surface;
    SelectRaceType(state, settings.type);
}

// Next Race and, when a race was computed (computed is set), its playback to
// the end. False when a computed race never came to its end.
inline bool RunNextRace(MeetingState& state, Ports& ports, SettingsScreens& settings,
                        RaceCardScreens& card, PlaybackScreens& results, bool& computed) {
    NextRace(state, ports, settings, card);
    if (!state.View.Timer1Enabled) return true;
    computed = true;
    StartSequenceTick(state, ports.sound);
    StartSequenceTick(state, ports.sound);
    for (int tick = 0; tick <= state.FrameTotal + 1; ++tick)
        if (PlaybackTick(state, ports, results)) return true;
    return false;
}

}  // namespace verdano::testing
