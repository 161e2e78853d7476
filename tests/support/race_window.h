// The real main window over a game directory of its own, for the tests that
// run a race through it: the horse file, the fake ports, the game started
// and the window loaded, then two players seated as after New Game.
#pragma once

#include <cstdint>
#include <functional>

#include "core/main_window.h"
#include "racing/race_card.h"
#include "racing/race_fixture.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

namespace verdano::testing {

struct KeepSettings : SettingsScreens {
    void ShowRaceType() override {}
};
// Betting is over as soon as the entries window would open.
struct NoBetting : RaceCardScreens {
    void ShowStable() override {}
    void ShowEntries() override {}
};

class RaceWindowFixture {
public:
    // `horses` mixed horses in the file; `prepare` writes what else the
    // directory holds before the game starts; `dialogs` answers the boxes in
    // place of the fake ones.
    explicit RaceWindowFixture(int horses, Dialogs* dialogs = nullptr,
                               const std::function<void(TempDir&)>& prepare = {})
        : ports{dialogs ? *dialogs : fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random},
          started_(Start(horses, prepare)),
          window(state, ports) {}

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

    TempDir dir;
    FakePorts fakes;
    ClockRandom random;
    Ports ports;
    GameState state;

private:
    bool Start(int horses, const std::function<void(TempDir&)>& prepare) {
        WriteHorseFile(dir, MixedHorses(horses));
        if (prepare) prepare(dir);
        StartProgram(state, dir.path());
        return true;
    }
    [[maybe_unused]] bool started_;

public:
    Rorod window;
};

}  // namespace verdano::testing
