#include "game/reset_horses.h"

#include "game/hall_of_fame.h"

#include "horses/horse_record.h"
#include "horses/random_speed_ratings.h"
#include "platform/durable_file.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/race_classes.h"
#include "racing/race_history.h"
#include "racing/race_trips.h"
#include "racing/replays.h"
#include "racing/track_records.h"
#include "wagering/multi_race_pools.h"

namespace verdano {

namespace {

constexpr std::size_t kStatisticsColumn = 42;  // earnings and the four place counts
constexpr std::string_view kZeroStatistics = "0000000000000000000";
constexpr std::size_t kStartsColumn = 99;  // starts, last race, both last finishes
constexpr std::string_view kZeroStarts = "00000000000/0000/00";
constexpr std::size_t kRatingsColumn = 61;

std::string TwoDigits(int value) { return FixedRight(ZeroPad(value < 0 ? 0 : value, 2), 2); }

// Columns 61-98 in column order, two digits each.
std::string RatingColumns(const HorseRecord& h) {
    std::string out;
    out.reserve(38);
    for (int v : {h.Consistency, h.DirtFactor, h.TurfFactor, h.Rating6f}) out += TwoDigits(v);
    for (int k = 1; k <= 6; ++k) out += TwoDigits(h.Furlong6f[k]);
    out += TwoDigits(h.Rating8f);
    for (int k = 1; k <= 8; ++k) out += TwoDigits(h.Furlong8f[k]);
    return out;
}

void Put(std::string& bytes, std::size_t recordStart, std::size_t column, std::string_view text) {
    bytes.replace(recordStart + column - 1, text.size(), text);
}

}  // namespace

std::string ResetHorseFileBytes(std::string bytes, bool newRatings, Random& random) {
    const std::size_t records = bytes.size() / kHorseRecordLength;
    HorseRecord scratch;
    for (std::size_t n = 0; n < records; ++n) {
        const std::size_t start = n * kHorseRecordLength;
        Put(bytes, start, kStatisticsColumn, kZeroStatistics);
        Put(bytes, start, kStartsColumn, kZeroStarts);
        if (newRatings) {
            RandomSpeedRatings(scratch, random);
            Put(bytes, start, kRatingsColumn, RatingColumns(scratch));
        }
    }
    return bytes;
}

void ResetHorses(MeetingState& state, Ports& ports, const std::function<void()>& showBoard) {
    Dialogs& dialogs = ports.dialogs;
    if (dialogs.Message(kResetAreYouSure, "Verdano", Icon::Question, Buttons::YesNo, Answer::No) !=
        Answer::Yes)
        return;
    const Answer ratings = dialogs.Message(kResetAskRatings, "Verdano", Icon::Question,
                                           Buttons::YesNoCancel, Answer::No);
    if (ratings != Answer::Yes && ratings != Answer::No) return;
    // The hall outlasts the horses unless the player says otherwise.
    const bool keepHall = !FileExists(HallOfFamePath(state.AppDir)) ||
                          dialogs.Message(kResetKeepHall, "Verdano", Icon::Question, Buttons::YesNo, Answer::Yes) !=
                              Answer::No;

    const auto fail = [&dialogs] {
        dialogs.Message(kHorsesNotFound, "File Write Error", Icon::Exclamation);
    };
    const auto path = HorseFilePath(state.AppDir);
    if (!FileExists(path)) return fail();
    auto bytes = ReadWholeFile(path);
    if (!bytes) return fail();
    const std::string reset = ResetHorseFileBytes(std::move(*bytes), ratings == Answer::Yes, ports.random);
    // The reset horses are kept first beside the horse file: a kill or a
    // power cut from here on leaves a reset that the next start finishes.
    // A failure before they are kept leaves every file as it was.
    const auto pending = ResetJournalPath(state.AppDir);
    if (!WriteFileDurably(pending, reset)) return fail();
    // The whole new file is written beside the old one and renamed over it.
    if (!WriteFileDurably(path, reset)) {
        RemoveFileDurably(pending);
        return fail();
    }
    // The coming races were drawn from the horses before the reset.
    RefundMultiRaceTickets(state, dialogs);

    // The history and the records go only once the horses are reset, so the
    // race numbering starts again in step with the horses' last races.
    const bool recordsGone = RemoveFile(TrackRecordsPath(state.AppDir));
    ShowTrackRecord(state);
    if (showBoard) showBoard();
    // The side files keyed by race go before the history, so no record of
    // theirs outlives it and names a race of the numbering started again.
    const bool historyGone = recordsGone && RemoveRaceSideFiles(state.AppDir) &&
                             RemoveFile(RaceHistoryPath(state.AppDir));
    // What could not be deleted is told now, not tried again at every start.
    RemoveFileDurably(pending);
    if (!historyGone) return fail();
    if (!keepHall) RemoveFileDurably(HallOfFamePath(state.AppDir));
}

bool RemoveRaceSideFiles(const std::filesystem::path& appDir) {
    return RemoveFile(ReplaysPath(appDir)) && RemoveFile(RaceClassesPath(appDir)) && RemoveFile(RaceTripsPath(appDir));
}

std::filesystem::path ResetJournalPath(const std::filesystem::path& appDir) {
    return appDir / "HORSES.VD.reset";
}

bool CompleteInterruptedReset(const std::filesystem::path& appDir, Dialogs& dialogs) {
    const auto pending = ResetJournalPath(appDir);
    RemoveFile(std::filesystem::path(pending) += ".new");  // never kept: the reset had not begun
    if (!FileExists(pending)) return true;
    const auto reset = ReadWholeFile(pending);
    const bool done = reset && WriteFileDurably(HorseFilePath(appDir), *reset) &&
                      RemoveFile(TrackRecordsPath(appDir)) && RemoveRaceSideFiles(appDir) &&
                      RemoveFile(RaceHistoryPath(appDir)) &&
                      RemoveFileDurably(pending);
    if (!done) dialogs.Message(kHorsesNotFound, "File Write Error", Icon::Exclamation);
    return done;
}

}  // namespace verdano
