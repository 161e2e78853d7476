#include "game/next_race.h"

#include "game/game_directory.h"
#include "racing/race_history.h"
#include "state/main_window_state.h"
#include "wagering/multi_race_pools.h"

namespace verdano {

void NextRace(MeetingState& state, Ports& ports, SettingsScreens& settings, RaceCardScreens& screens,
              RaceSetup* setup) {
    if (!state.View.MenusEnabled) return;  // a race is running
    // The horses count every race of the history before the field is drawn.
    FinishInterruptedWrites(state.AppDir, ports.dialogs);
    ReadNextRaceId(state);
    // A card drawn for other races (the history moved on since the game was
    // saved) cannot settle its tickets: they go back to the seats.
    if (!setup && !state.Exotics.Ahead.empty() && RaceIdText(state.Exotics.Ahead.front().Race) != state.RaceId)
        RefundMultiRaceTickets(state, ports.dialogs);
    state.EnteredHorseNo = "000";
    if (state.AutoMode == 1) screens.SetBusyPointer(true);
    ConfirmRaceSettings(state, ports, settings);
    if (setup) setup->AfterSettings(state, ports);
    if (state.HumanPlayers == 1) {
        screens.SetBusyPointer(true);
        if (state.SoundOn == 1) PlaySoundEffect(state, ports.sound, 4);
        screens.ShowStable();
    }
    PrepareRaceCard(state, ports, screens, setup);
    screens.SetBusyPointer(false);
}

}  // namespace verdano
