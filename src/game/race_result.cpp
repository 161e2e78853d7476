#include "game/race_result.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "game/race_journal.h"
#include "horses/horse_record.h"
#include "platform/durable_file.h"
#include "platform/folder_lock.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/margins.h"
#include "racing/playback.h"
#include "racing/race_classes.h"
#include "racing/race_trips.h"
#include "racing/replays.h"
#include "stable/claims.h"
#include "wagering/odds.h"

namespace verdano {
namespace {

struct Poles {
    int firstFraction, secondFraction, finalTime;
    int calls[5];
};

Poles PolesOf(int furlongs) {
    if (furlongs == 6) return {2, 4, 6, {1, 2, 4, 5, 6}};
    return {4, 6, 8, {1, 4, 6, 7, 8}};
}

// The last five characters of RaceId: the race number as the horse file keeps it.
std::string RaceDigits(const std::string& raceId) {
    if (raceId.size() >= 5) return raceId.substr(raceId.size() - 5);
    return ZeroPad(ParseInt(raceId), 5);
}

char RestCode(std::int16_t jockeyOrders) {
    if (jockeyOrders == -1) return '1';
    if (jockeyOrders == 1) return '9';
    return '4';
}

bool Fail(Dialogs& dialogs) {
    dialogs.Message(kRaceHistoryWriteError, "File Write Error", Icon::Exclamation);
    return false;
}

}  // namespace

std::string ClosingOddsText(const GameState& state, int entry) {
    std::string odds;
    if (state.PoolAmounts(entry, 1) <= 0) {
        // Nothing bet to win on it: the longest odds, as the board posts them.
        odds = "99.00";
    } else {
        // Ratio and tenfold both in single precision, as the odds always were.
        const float x = WinOddsRatio(state, entry);
        const float tenfold = std::min(x * 10.0f, 99999.0f);
        const int tenths = Int(tenfold);
        odds = FormatNumber(tenths / 10.0, "##0.00");
        if (tenfold - static_cast<float>(tenths) >= 0.5f) odds.back() = '5';
    }
    if (entry == state.FavouriteEntry) return FixedRight("*" + odds, 7);
    return odds.size() < 7 ? " " + FixedRight(odds, 6) : odds;
}

std::string FormatRaceHistoryRecord(const GameState& state, int place) {
    const int entry = state.RunningOrder[place];
    const int program = entry + 1;
    const HorseRecord& horse = state.RaceField[entry];
    const Poles poles = PolesOf(state.RaceFurlongs);

    std::string r;
    r.reserve(kRaceRecordLength);
    r += FixedLeft(horse.Number, 3);
    r += FixedLeft(state.RaceId, 9);
    r += state.RaceFurlongs == 6 ? " 6f" : " 1M";
    r += state.TrackSurface == Surface::Turf ? "-T " : "   ";
    r += FixedRight(FirstFractionText(state.CallFrame[poles.firstFraction]), 5);
    r += " ";
    r += FixedRight(SplitTimeText(state.CallFrame[poles.secondFraction]), 7);
    r += " ";
    r += FixedRight(SplitTimeText(state.CallFrame[poles.finalTime]), 7);
    r += " ";
    r += FixedRight(IntText(program) + "/" + IntText(state.FieldSize), 5);
    for (int pole : poles.calls) {
        r += " ";
        r += FixedRight(IntText(state.CallPositions(program, pole)), 2);
        r += MarginText(state.CallLengths(entry, pole));
    }
    r += ClosingOddsText(state, entry);
    r += " ";
    r += FixedRight(IntText(state.HorseFinishFrame[entry]), 4);
    r += "\r\n";
    return r;
}

std::string FormatRaceBlock(const GameState& state) {
    std::string block;
    block.reserve(kRaceRecordLength * static_cast<std::size_t>(state.FieldSize));
    for (int p = 0; p < state.FieldSize; ++p) block += FormatRaceHistoryRecord(state, p);
    return block;
}

namespace {

// The race's columns for its starters, worked out from the field in memory
// (whose first four's counts and earnings follow, as they always have). Each
// starter's writes end with its start count and last race in one write, so
// a horse that shows the race as its last has had all of it.
RaceJournal JournalOfRace(GameState& state) {
    RaceJournal journal;
    journal.RaceDigits = RaceDigits(state.RaceId);
    journal.Starters = state.FieldSize;
    const int entered = ParseInt(state.EnteredHorseNo);
    const int finishColumn = state.RaceFurlongs == 6 ? kFinishColumn6f : kFinishColumn8f;
    for (int p = 0; p < state.FieldSize; ++p) {
        HorseRecord& h = state.RaceField[state.RunningOrder[p]];
        const int n = ParseInt(h.Number);
        auto write = [&](int column, std::string text) { journal.Writes.push_back({n, column, std::move(text)}); };
        if (p < 4) {
            std::int16_t* counts[4] = {&h.Firsts, &h.Seconds, &h.Thirds, &h.Fourths};
            std::int16_t& count = *counts[p];
            count = static_cast<std::int16_t>(std::min(count + 1, 999));
            write(kPlaceColumns[p], ColumnDigits(count, 3));
            h.Earnings = static_cast<std::int32_t>(
                std::min<long long>(EarningsAfterPlace(h.Earnings, state.Purse, p), 9999999));
            write(kEarningsColumn, ColumnDigits(h.Earnings, 7));
        }
        if (entered > 0 && entered == n) write(kRestColumn, std::string(1, RestCode(state.JockeyOrders)));
        write(finishColumn, ZeroPad(p + 1, 2) + "/" + ZeroPad(state.FieldSize, 2));
        write(kStartsColumn, ColumnDigits(h.Starts + 1, 4) + journal.RaceDigits);
    }
    // The race's class and purse, which the history has no room for.
    RaceClassRecord raceClass{ParseInt(journal.RaceDigits), state.RaceCondition, ClaimPrice(state.RaceCondition),
                              state.Purse};
    // The player's own horse and its orders, when it ran.
    for (int e = 0; e < state.FieldSize && entered > 0; ++e)
        if (ParseInt(state.RaceField[e].Number) == entered && state.JockeyOrders >= -1 && state.JockeyOrders <= 1) {
            raceClass.EnteredHorse = entered;
            raceClass.JockeyOrders = state.JockeyOrders;
        }
    journal.Sides.push_back({kClassesFileName, kClassesHeading, RaceClassLine(raceClass)});
    // With Racing Luck, the troubled trips the race showed, for the form book.
    if (state.RacingLuck) {
        RaceTripRecord trips{raceClass.Race, {}};
        for (int e = 0; e < state.FieldSize; ++e)
            if (state.Trip[e] != 0) trips.Trips.emplace_back(ParseInt(state.RaceField[e].Number), state.Trip[e]);
        journal.Sides.push_back({kTripsFileName, kTripsHeading, RaceTripLine(trips)});
    }
    // What the race needs to be run again, when its draws were kept.
    if (const auto replay = MakeReplayRecord(raceClass.Race, state.Race(), state.Run(), state.RaceDraws))
        journal.Sides.push_back({kReplaysFileName, kReplaysHeading, ReplayLine(*replay)});
    return journal;
}

}  // namespace

std::filesystem::path RaceJournalPath(const std::filesystem::path& appDir) { return appDir / "HORSES.VD.race"; }

namespace {

// A journal that cannot prove itself is never used. The history alone puts
// the horses in step where it can tell (the horses count a race only once its
// whole block is in the history), the journal is set aside for anyone who
// wants to look at it, and the player is told what could not be restored.
bool SetDamagedJournalAside(const std::filesystem::path& appDir, const std::filesystem::path& journal,
                            const LastRaceOfHistory& last, const std::string& fault, Dialogs& dialogs,
                            const ByteWriter& writer) {
    const std::string race = "Race " + IntText(ParseInt(last.RaceDigits));
    std::string told;
    if (last.Torn()) {
        // Its block was cut off, so no horse counts it.
        const auto cut = last.WholeLength - static_cast<std::int64_t>(last.Horses.size() * kRaceRecordLength);
        if (!CutFile(RaceHistoryPath(appDir), cut)) return Fail(dialogs);
        told = race + " was only partly in the race history, so that part was taken out: the race was never "
                      "finished, and no horse counts it.";
    } else if (last.Whole()) {
        const HorsesInStep step = BringHorsesInStep(appDir, last, writer);
        if (!step.Written) return Fail(dialogs);
        if (step.Restored == 0) {
            told = race + ", the last race in the race history, is counted by every one of its starters" +
                   (step.NotInFile > 0 ? " still in the horse file" : "") + ", so nothing was lost.";
        } else {
            told = race + " is in the race history, but " + IntText(step.Restored) + " of its " +
                   IntText(last.Field) + " starters did not count it yet. Their starts, places, last race and " +
                   "last finish were restored from the history. What the race earned them, and your own horse's " +
                   "rest after the jockey's orders, could not be restored.";
        }
        if (step.NotInFile > 0)
            told += " " + IntText(step.NotInFile) + " of its starters " + (step.NotInFile == 1 ? "is" : "are") +
                    " no longer in the horse file and " + (step.NotInFile == 1 ? "was" : "were") + " left alone.";
    } else if (last.RaceDigits.empty()) {
        told = "The race history holds no race, so there was nothing to restore.";
    } else {
        told = "The last race in the race history cannot be read whole, so the horses could not be checked against it.";
    }
    const auto aside = SetJournalAside(journal);
    if (!aside) return Fail(dialogs);
    dialogs.Message("The record of the race being written, kept beside the horse file, is damaged: " + fault +
                        ". It was not used, and it has been set aside as " + aside->filename().string() + ".\n\n" +
                        told,
                    "Verdano", Icon::Information);
    return true;
}

}  // namespace

bool CompleteInterruptedRace(const std::filesystem::path& appDir, Dialogs& dialogs, const ByteWriter& writer) {
    const auto path = RaceJournalPath(appDir);
    if (!FileExists(path)) return true;
    // Another writer's journal is its own: only the folder's holder, who
    // knows no other writer is at work, finishes what a killed one left.
    if (!IsOwnFile(path) && !HoldsFolderLock(appDir)) return Fail(dialogs);
    const auto text = ReadWholeFile(path);
    if (!text) return Fail(dialogs);
    const auto history = RaceHistoryPath(appDir);
    const auto last = ReadLastRaceOfHistory(history);
    if (!last) return Fail(dialogs);

    // The journal proves itself first. Without the horse file its horses
    // cannot be looked up: it then waits for the file, as a write would.
    const bool horses = FileExists(HorseFilePath(appDir));
    const ReadJournalResult read = ReadJournal(*text);
    std::string fault = read.Fault;
    if (read.Journal) fault = JournalFault(*read.Journal, horses ? CountHorses(appDir) : kMaxHorses, *last);
    if (!fault.empty()) return SetDamagedJournalAside(appDir, path, *last, fault, dialogs, writer);

    const RaceJournal& journal = *read.Journal;
    const int records = last->RaceDigits == journal.RaceDigits ? static_cast<int>(last->Horses.size()) : 0;
    if (records >= journal.Starters) {
        // The history holds the whole race: its starters and its side files get what they lack of it.
        if (!horses || !ApplyJournal(appDir, journal, true, writer) || !ApplySideWrites(appDir, journal, writer))
            return Fail(dialogs);
    } else if (records > 0) {
        // Part of the race reached the history: it never happened.
        if (!CutFile(history, last->WholeLength - records * static_cast<std::int64_t>(kRaceRecordLength)))
            return Fail(dialogs);
    }
    if (!RemoveFileDurably(path)) return Fail(dialogs);
    return true;
}

bool RecordRaceResult(GameState& state, Dialogs& dialogs, const ByteWriter& writer) {
    const auto& dir = state.AppDir;
    // A race left half written is finished first, so its journal is not lost.
    if (!CompleteInterruptedRace(dir, dialogs, writer)) return false;
    // A replays file of the first version is renamed before this race's
    // record joins it; one that cannot be is left as it is, without it.
    BringReplaysForward(dir);
    const auto history = RaceHistoryPath(dir);
    const std::int64_t length = FileExists(history) ? FileLength(history).value_or(-1) : 0;
    if (length < 0) return Fail(dialogs);
    const auto lastRace = ReadLastRaceNumber(dir);
    if (!lastRace) return Fail(dialogs);
    state.RaceId = RaceIdText(NextRaceNumber(*lastRace));

    // The horse file is only ever updated in place, never created.
    const bool horses = FileExists(HorseFilePath(dir));
    // The field counts the race only once it is in the history.
    const auto field = state.RaceField;
    const RaceJournal journal = JournalOfRace(state);
    // The horses' side is kept first; the race is in the history once its
    // block is; the horses then count it, and the journal goes. A kill at
    // any moment is finished or undone by CompleteInterruptedRace.
    const auto journalPath = RaceJournalPath(dir);
    if (horses && !WriteFileDurably(journalPath, JournalText(journal), writer)) {
        state.RaceField = field;
        return Fail(dialogs);
    }
    if (horses) NoteOwnFile(journalPath);

    // The whole race in one write, over a torn tail if there is one. A write
    // that fails (a full disk) leaves whole races only, none of this one, and
    // the horses' statistics are then not written either.
    if (!AppendRecords(history, kRaceRecordLength, FormatRaceBlock(state), writer)) {
        RemoveFileDurably(journalPath);
        state.RaceField = field;
        return Fail(dialogs);
    }
    if (!horses) return Fail(dialogs);
    // From here on a failure keeps the journal: the next start or race finishes the race.
    if (!SyncFile(history) || !ApplyJournal(dir, journal, false, writer) || !ApplySideWrites(dir, journal, writer))
        return Fail(dialogs);
    // The history, the horses and the side files are on the disk, so the journal goes without
    // a flush of the folder: one that a power cut brings back is of a race
    // both files hold, and finishing it again writes nothing. The editor and
    // the reset flush the folder before they change a horse.
    RemoveFile(journalPath);
    return true;
}

}  // namespace verdano
