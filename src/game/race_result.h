// The race just run written down: its block of records appended to the race
// history, with the closing odds from the win pool, and the starters'
// statistics written back to HORSES.VD.
#pragma once

#include <filesystem>
#include <string>

#include "platform/ports.h"
#include "platform/record_file.h"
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
// The starters' columns are kept first in a journal beside the horse file, so
// a kill or a power cut at any moment leaves a race that
// CompleteInterruptedRace finishes or undoes. False (after telling the
// player) on failure. writer hands over every byte (tests pass one that fails).
bool RecordRaceResult(GameState& state, Dialogs& dialogs, const ByteWriter& writer = WriteToDescriptor);

// AppDir / "HORSES.VD.race": the starters' columns of a race being written.
std::filesystem::path RaceJournalPath(const std::filesystem::path& appDir);

// At start and before each race: a race whose writing was cut off. Its
// journal first proves itself (race_journal.h): a journal that does not is
// set aside under a name of its own, the horses are brought in step from the
// history where the history can tell, a box says what could not be
// restored, and the game plays on. When the history holds a proven journal's
// race whole, its starters get the columns of the journal they do not hold
// yet; when it holds part of it, that part is cut off; when it holds none,
// nothing is written. Then the journal goes. True when the files are in
// step; false, after the "File Write Error" box, when they could not be put
// in step (the journal stays for the next try). A journal is only ever
// touched by the holder of the folder's lock or by the process that wrote
// it: another writer's is left as it is (false, after the box).
bool CompleteInterruptedRace(const std::filesystem::path& appDir, Dialogs& dialogs,
                             const ByteWriter& writer = WriteToDescriptor);

}  // namespace verdano
