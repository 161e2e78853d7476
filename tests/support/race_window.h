// The main window for the tests that run a race through it: a file of mixed
// horses, then two players seated as after New Game.
#pragma once

#include <cstdint>
#include <functional>

#include "game/next_race.h"
#include "racing/race_card.h"
#include "racing/race_fixture.h"
#include "support/main_window_fixture.h"

namespace verdano::testing {

struct KeepSettings : SettingsScreens {
    void ShowRaceType() override {}
};
// Betting is over as soon as the entries window would open.
struct NoBetting : RaceCardScreens {
    void ShowStable() override {}
    void ShowEntries() override {}
};

class RaceWindowFixture : public MainWindowFixture<ClockRandom> {
public:
    // `horses` mixed horses in the file; `prepare` writes what else the
    // directory holds before the game starts; `dialogs` answers the boxes in
    // place of the fake ones.
    explicit RaceWindowFixture(int horses, Dialogs* dialogs = nullptr,
                               const std::function<void(TempDir&)>& prepare = {})
        : MainWindowFixture(
              ClockRandom(),
              [&](TempDir& dir) {
                  WriteHorseFile(dir, MixedHorses(horses));
                  if (prepare) prepare(dir);
              },
              dialogs) {}

    // Ann and Bob with $1,000 each and Next Race on; the source seeded
    // afresh, as the window's load seeded it from the clock.
    void SeatTwoPlayers(std::uint32_t seed) {
        random = ClockRandom(seed);
        state.HumanPlayers = 2;
        state.PlayerNames[1] = "Ann";
        state.PlayerNames[2] = "Bob";
        state.PlayerCash[1] = state.PlayerCash[2] = 1000;
        state.View.NextRaceEnabled = true;
    }

    // Next Race with the settings kept and no betting.
    void StartNextRace() {
        KeepSettings settings;
        NoBetting betting;
        NextRace(state, ports, settings, betting);
    }
};

}  // namespace verdano::testing
