// "Reset Horses": every horse's winnings, places, starts and last races back
// to zero, new random ratings on request, and the race history and the
// track records deleted with them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "state/game_state.h"
#include "platform/ports.h"
#include "platform/random.h"

namespace verdano {

inline constexpr const char* kResetAreYouSure =
    "This will reset the records and winnings of all horses to zero.  Are you absolutely sure "
    "that you want to do that?";
inline constexpr const char* kResetAskRatings =
    "Would you like to also reset the speed ratings for each horse?  If you choose YES, the speed "
    "ratings of each horse will be set randomly.";
inline constexpr const char* kHorsesNotFound = "The HORSES database was not found!";

// The horse file's bytes after a reset: in every complete record the
// statistics columns are zeroed and, with newRatings, the 19 rating columns
// redrawn (six draws per horse, horse by horse). Every other byte, a
// trailing partial record included, stays as it was.
std::string ResetHorseFileBytes(std::string bytes, bool newRatings, Random& random);

// The menu command: the two questions, then the horse file rebuilt whole and
// put in place in one step, and only then RECORDS.VD, the side files keyed
// by race and RACES.VD deleted.
// A failure before the new horse file is in place changes no file.
// Once the track-records file is gone the board's track record follows, and
// showBoard lets the window show it before any message.
void ResetHorses(MeetingState& state, Ports& ports, const std::function<void()>& showBoard = {});

// AppDir / "HORSES.VD.reset": the reset horses, kept while a reset is under way.
std::filesystem::path ResetJournalPath(const std::filesystem::path& appDir);

// The side files keyed by race number (CLASSES.VD, ...) removed. False
// when one is there and cannot be removed.
bool RemoveRaceSideFiles(const std::filesystem::path& appDir);

// At start and before each race: a reset cut off by a kill or a power cut
// is finished, the reset horses put in place and the history and records
// deleted. True when there was none or it is finished; false after the
// "File Write Error" box (it is tried again next time).
bool CompleteInterruptedReset(const std::filesystem::path& appDir, Dialogs& dialogs);

}  // namespace verdano
