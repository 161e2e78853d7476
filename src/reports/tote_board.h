// The Tote Board window's contents: the morning line and how the odds moved
// through the betting, the $2 exacta will-pays, the daily double's will-pays
// and every ticket with the odds it was bought at. Each part is a list of
// fixed-pitch lines, each with the words a screen reader says for it, so the
// board reads row by row as the entries window does.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

namespace verdano {

struct ToteSection {
    std::string Title;     // "Odds", "$2 Exacta Will-Pays" ...
    std::string Heading;   // the columns' line over the rows
    std::vector<std::string> Lines;
    std::vector<std::string> Spoken;  // one per line
    std::string Empty;     // said and shown when there are no lines
};

struct ToteBoardView {
    std::string Caption;   // "Tote Board: Race #12"
    ToteSection Odds;
    std::string OddsNote;  // what the late-money mark means
    ToteSection Exacta;
    ToteSection Double;
    ToteSection Tickets;
};

inline constexpr const char* kLateMoneyMark = "LATE $";

// The board as it stands: before the off its last column is the odds now,
// after it the odds at the off with the late money marked; after the race
// (`settled`) each ticket shows what it was paid.
ToteBoardView BuildToteBoard(const GameState& state, bool settled);

// What a stage's column is called: "Open", the seat's name (six letters at
// most), "Off"; and as a reader says it: "opened", "after Ann", "at the off".
std::string StageHeading(const GameState& state, const OddsStage& stage);
std::string StageWords(const GameState& state, const OddsStage& stage);

}  // namespace verdano
