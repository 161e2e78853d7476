// A race ready for betting: a field of plain horses, four seats with cash.
#pragma once

#include <string>

#include "state/game_state.h"
#include "support/temp_dir.h"

namespace verdano::testing {

inline MeetingState RaceOf(int fieldSize, int humans = 1) {
    MeetingState s;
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

namespace verdano::testing {

// One 94-byte race-history record as the race writer lays it out.
inline std::string HistoryRecord(const std::string& horse, int race, const std::string& code,
                                 int finishFrame, int post = 3, int field = 8) {
    auto pad = [](std::string s, std::size_t w) {
        return s.size() >= w ? s.substr(s.size() - w) : std::string(w - s.size(), ' ') + s;
    };
    std::string raceNo = std::to_string(race);
    std::string r = horse + "RACE" + std::string(5 - raceNo.size(), '0') + raceNo;
    r += code == "6f  " ? " 6f   " : code == "1M-T" ? " 1M-T " : " 1M   ";
    r += "23.45   47.12 1:36.40 ";
    r += pad(std::to_string(post) + "/" + std::to_string(field), 5);
    for (int call = 0; call < 5; ++call) r += "  1    ";  // five calls, 7 each
    r += "   3.40 ";
    r += pad(std::to_string(finishFrame), 4);
    r += "\r\n";
    return r;
}

}  // namespace verdano::testing
