// Every window of the game over one game in the middle of a meeting, for
// the tests that look at all of them alike (the focus, the contrast).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

#include "game/main_window.h"
#include "reports/meeting_statistics.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/about.h"
#include "ui/core/edit_name.h"
#include "ui/core/get_names.h"
#include "ui/core/race_type.h"
#include "ui/core/rorod.h"
#include "ui/core/save_load.h"
#include "ui/horses/add_horse.h"
#include "ui/racing/photo.h"
#include "ui/reports/report_windows.h"
#include "ui/reports/statistics.h"
#include "ui/stable/jockey.h"
#include "ui/stable/stable.h"
#include "ui/wagering/bets.h"
#include "ui/wagering/entries.h"
#include "ui/wagering/payoffs.h"
#include "wagering/wagering_fixture.h"

namespace verdano::testing {

// A game in the middle of a meeting: a horse file, a field of twelve, an
// owner with two horses in the stable, a bet placed.
inline MeetingState GameIn(const testing::TempDir& dir) {
    // The file holds horses 1 to 12, so the two stable horses and the past performance horse 3 set
    // below can all be found in it.
    std::vector<HorseRecord> horses;
    for (int k = 1; k <= 12; ++k) horses.push_back(testing::MakeHorse(k, "Horse " + std::to_string(k)));
    testing::WriteHorseFile(dir, horses);
    MeetingState s;
    StartProgram(s, dir.path());
    // Only the parts named below are taken from this race. Assigning it to s as a whole would lose
    // what StartProgram has set up.
    MeetingState race = testing::RaceOf(12);
    s.FieldSize = race.FieldSize;
    s.HumanPlayers = 1;
    s.RaceId = race.RaceId;
    s.EnteredHorseNo = "000";
    for (int seat = 1; seat <= 4; ++seat) {
        s.PlayerNames[seat] = race.PlayerNames[seat];
        s.PlayerCash[seat] = 10000;
    }
    for (int i = 0; i < 12; ++i) s.RaceField[i] = race.RaceField[i];
    s.StableHorses[1] = 1;
    s.StableHorses[2] = 2;
    // One slip in place 0, so BetCount below must be 1; change the two together.
    s.BetSlips[0] = "1000100101";
    s.BetCount = 1;
    s.PastPerfHorseNo = "003";
    s.PastPerfHorseName = "HORSE 3";
    StartMeetingLog(s);
    return s;
}

// Each call of make builds a new window and hands it to the caller, who owns it. The name tells a
// test which window it is looking at.
struct GameWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// No window is built here. That happens when make is called, and as these are widgets a
// QApplication must exist by then. The lambdas refer to the caller's state and fakes, so both must
// outlive the list and the windows made from it. The windows share one state: a change made
// through one is there for the next. A new window has to be added here, or the tests that go
// through this list will pass it by.
inline std::vector<GameWindow> EveryWindow(MeetingState& state, FakePorts& fakes) {
    using namespace verdano;
    return {
        {"Rorod", [&] { return std::make_unique<Rorod>(state, fakes.ports); }},
        {"Entries", [&] { return std::make_unique<Entries>(state, fakes.ports); }},
        {"Stable", [&] { return std::make_unique<Stable>(state, fakes.ports); }},
        {"Jockey", [&] { return std::make_unique<Jockey>(state); }},
        {"Payoffs", [&] { return std::make_unique<Payoffs>(state, fakes.ports); }},
        {"Bets", [&] { return std::make_unique<Bets>(state, fakes.ports); }},
        {"Photo", [&] { return std::make_unique<Photo>(state); }},
        {"PonyStat", [&] { return std::make_unique<PonyStat>(state, fakes.ports); }},
        {"PastRes", [&] { return std::make_unique<PastRes>(state, fakes.ports); }},
        {"Statistics", [&] { return std::make_unique<Statistics>(state, fakes.ports); }},
        {"RaceType", [&] { return std::make_unique<RaceType>(state); }},
        {"GetNames", [&] { return std::make_unique<GetNames>(state, fakes.ports); }},
        {"EditName", [&] { return std::make_unique<EditName>(state); }},
        {"SaveLoad", [&] { return std::make_unique<SaveLoad>(state, fakes.ports, SaveLoadForm::Mode::Save); }},
        {"AddHorse", [&] { return std::make_unique<AddHorse>(state, fakes.ports); }},
        {"About", [&] { return std::make_unique<About>(); }},
    };
}

}  // namespace verdano::testing
