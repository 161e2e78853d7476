// The race just run written down: its block of records appended to the race
// history, with the closing odds from the win pool, and the starters'
// statistics written back to HORSES.VD.
#pragma once

#include <string>

#include "platform/ports.h"
#include "racing/race_history.h"
#include "state/game_state.h"

namespace verdano {

// The seven closing-odds columns of one runner from the win pool: the odds
// cut to 0.05 below, "*" before the favourite's.
std::string ClosingOddsText(const GameState& state, int entry);

// The record of the runner in finishing place p (0 = winner).
std::string FormatRaceHistoryRecord(const GameState& state, int place);

// The whole block of the race just run, winner first.
std::string FormatRaceBlock(const GameState& state);

// Writes the race just run: sets RaceId afresh, appends the block to the
// history in one write and updates the starters' columns in the horse file.
// False (after telling the player) on failure; what was written stays.
bool RecordRaceResult(GameState& state, Dialogs& dialogs);

}  // namespace verdano
