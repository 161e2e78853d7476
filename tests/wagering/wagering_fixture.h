// A race ready for betting: a field of plain horses, four seats with cash.
#pragma once

#include <string>

#include "core/game_state.h"
#include "support/temp_dir.h"

namespace verdano::testing {

inline GameState RaceOf(int fieldSize, int humans = 1) {
    GameState s;
    s.FieldSize = static_cast<std::int16_t>(fieldSize);
    s.HumanPlayers = static_cast<std::int16_t>(humans);
    s.RaceId = "RACE00012";
    s.EnteredHorseNo = "000";
    const char* names[] = {"", "Ann", "Random Picks", "Automaton", "Handicapper"};
    for (int seat = 1; seat <= 4; ++seat) {
        s.PlayerNames[seat] = names[seat];
        s.PlayerCash[seat] = 10000;
    }
    for (int i = 0; i < fieldSize; ++i) s.RaceField[i] = MakeHorse(i + 1, "Horse " + std::to_string(i + 1));
    return s;
}

}  // namespace verdano::testing
