// The computer seats' win bets: seat 2 picks at random, seat 3 backs the
// favourite, seat 4 handicaps the field from the race history.
#pragma once

#include <string_view>

#include "state/game_state.h"
#include "platform/ports.h"
#include "wagering/past_performances.h"

namespace verdano {

// Seat 2 at Start Race: $500 with more than $9,999, else $100, on a runner
// drawn at random. False when the seat cannot bet.
bool ComputerBetRandom(GameState& state, Random& random);

// Seat 3 at Start Race, after the favourite is fixed: $500 with $1,000 or
// more, else $100, on FavouriteEntry.
bool ComputerBetFavourite(GameState& state);

// Fills the averages of the field from the race history (AverageFinishFrame,
// PastRaceCount); a read error is reported and what was read is used.
FieldHistory ComputeAverageFinishFrames(const GameState& state, Dialogs& dialogs,
                                        std::string_view raceCode);

// The handicapper's pick over averages already read (no history: 180 frames
// for six furlongs, 244 for the mile).
struct HandicapPick {
    int Best = 0;
    int Second = 1;
    int Gap = 0;  // frames of advantage over the second best
};
HandicapPick ChooseHandicapRunner(Table<std::int16_t, 0, 11> averages, int fieldSize,
                                  std::string_view raceCode);

// $200 a frame (at most $2,000) under $20,000 of cash, else $500 a frame
// (at most $5,000); never more than the cash, never under $2.
int HandicapAmount(std::int32_t cash, int gap);

// Seat 4 when the window opens. `history` is the field's history read for
// this race's code (a read error is reported here, where the handicapper
// uses it); without it the history is read here.
bool ComputerBetHandicap(GameState& state, Dialogs& dialogs);
bool ComputerBetHandicap(GameState& state, Dialogs& dialogs, const FieldHistory& history);

}  // namespace verdano
