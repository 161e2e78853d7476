#include "game/race_result.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "horses/horse_record.h"
#include "platform/durable_file.h"
#include "platform/folder_lock.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/margins.h"
#include "racing/playback.h"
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

// One column write of the horses' side of a race.
struct HorseWrite {
    int Horse = 0;
    int Column = 0;
    std::string Text;
};

// The horses' side of a race: its number and starters, and the columns to
// write, each starter's in a run that ends with its start count and last race.
struct RaceJournal {
    std::string RaceDigits;
    int Starters = 0;
    std::vector<HorseWrite> Writes;
};

constexpr int kStartsColumn = 99;  // the start count, then the last race
constexpr const char* kJournalHeading = "VERDANO RACE ";
constexpr const char* kJournalEnd = "END";

std::string JournalText(const RaceJournal& journal) {
    std::string text = kJournalHeading + journal.RaceDigits + " " + IntText(journal.Starters) + "\n";
    for (const HorseWrite& w : journal.Writes)
        text += ZeroPad(w.Horse, 3) + " " + ZeroPad(w.Column, 3) + " " + w.Text + "\n";
    return text + kJournalEnd + "\n";
}

// Nothing unless the whole journal is there, its heading first and its end last.
std::optional<RaceJournal> ParseJournal(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    const std::string heading = kJournalHeading;
    if (lines.size() < 2 || lines.back() != kJournalEnd || lines.front().size() < heading.size() + 7 ||
        lines.front().substr(0, heading.size()) != heading)
        return std::nullopt;
    RaceJournal journal;
    journal.RaceDigits = std::string(lines.front().substr(heading.size(), 5));
    journal.Starters = ParseInt(lines.front().substr(heading.size() + 6));
    if (ParseInt(journal.RaceDigits) < 1 || journal.Starters < 1 || journal.Starters > 12) return std::nullopt;
    for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
        const std::string_view line = lines[k];
        if (line.size() < 9 || line[3] != ' ' || line[7] != ' ') return std::nullopt;
        HorseWrite w{ParseInt(line.substr(0, 3)), ParseInt(line.substr(4, 3)), std::string(line.substr(8))};
        if (w.Horse < 1 || w.Column < 1 || w.Text.empty()) return std::nullopt;
        journal.Writes.push_back(std::move(w));
    }
    return journal;
}

// The race's columns for its starters, worked out from the field in memory
// (whose first four's counts and earnings follow, as they always have). Each
// starter's writes end with its start count and last race in one write, so
// a horse that shows the race as its last has had all of it.
RaceJournal JournalOfRace(GameState& state) {
    RaceJournal journal;
    journal.RaceDigits = RaceDigits(state.RaceId);
    journal.Starters = state.FieldSize;
    const int entered = ParseInt(state.EnteredHorseNo);
    const int finishColumn = state.RaceFurlongs == 6 ? 108 : 113;
    static constexpr int kPlaceColumns[4] = {49, 52, 55, 58};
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
            write(42, ColumnDigits(h.Earnings, 7));
        }
        if (entered > 0 && entered == n) write(40, std::string(1, RestCode(state.JockeyOrders)));
        write(finishColumn, ZeroPad(p + 1, 2) + "/" + ZeroPad(state.FieldSize, 2));
        write(kStartsColumn, ColumnDigits(h.Starts + 1, 4) + journal.RaceDigits);
    }
    return journal;
}

// The journal's writes, then the horse file flushed. Each writes the same
// bytes however often it is made, so a run cut short is simply made again;
// with onlyMissing the columns that already hold their bytes are left alone,
// so a starter that has had all of the race is not written at all.
bool ApplyJournal(const std::filesystem::path& dir, const RaceJournal& journal, bool onlyMissing,
                  const ByteWriter& writer) {
    const auto horses = HorseFilePath(dir);
    const std::int16_t count = CountHorses(dir);
    for (const HorseWrite& w : journal.Writes) {
        // Columns are changed only inside a whole record that is there.
        if (w.Horse > count || w.Column - 1 + w.Text.size() > kHorseRecordLength) return false;
        const std::int64_t pos =
            static_cast<std::int64_t>(w.Horse - 1) * static_cast<std::int64_t>(kHorseRecordLength) + w.Column;
        if (onlyMissing && ReadBytes(horses, pos, w.Text.size()) == w.Text) continue;
        if (!WriteBytes(horses, pos, w.Text, CreateMode::MustExist, writer)) return false;
    }
    return SyncFile(horses);
}

// Whole records of race `digits` at the end of the history, and the length of
// its whole records.
struct HistoryTail {
    int RaceRecords = 0;
    std::int64_t WholeLength = 0;
};

std::optional<HistoryTail> TailOfHistory(const std::filesystem::path& history, std::string_view digits) {
    HistoryTail tail;
    if (!FileExists(history)) return tail;
    const auto length = FileLength(history);
    if (!length) return std::nullopt;
    tail.WholeLength = *length / static_cast<std::int64_t>(kRaceRecordLength) * static_cast<std::int64_t>(kRaceRecordLength);
    bool more = true;
    const bool read = ForEachRecordBlockBackward(history, kRaceRecordLength, [&](std::int64_t, std::string_view block) {
        for (std::size_t end = block.size(); more && end >= kRaceRecordLength; end -= kRaceRecordLength) {
            if (block.substr(end - kRaceRecordLength + 7, 5) == digits) ++tail.RaceRecords;
            else more = false;
        }
        return more;
    });
    if (!read) return std::nullopt;
    return tail;
}

}  // namespace

std::filesystem::path RaceJournalPath(const std::filesystem::path& appDir) { return appDir / "HORSES.VD.race"; }

bool CompleteInterruptedRace(const std::filesystem::path& appDir, Dialogs& dialogs, const ByteWriter& writer) {
    const auto path = RaceJournalPath(appDir);
    if (!FileExists(path)) return true;
    // Another writer's journal is its own: only the folder's holder, who
    // knows no other writer is at work, finishes what a killed one left.
    if (!IsOwnFile(path) && !HoldsFolderLock(appDir)) return Fail(dialogs);
    const auto text = ReadWholeFile(path);
    if (!text) return Fail(dialogs);
    const auto journal = ParseJournal(*text);
    const auto history = RaceHistoryPath(appDir);
    if (journal) {
        const auto tail = TailOfHistory(history, journal->RaceDigits);
        if (!tail) return Fail(dialogs);
        if (tail->RaceRecords >= journal->Starters) {
            // The history holds the whole race: its starters get what they lack of it.
            if (!FileExists(HorseFilePath(appDir)) || !ApplyJournal(appDir, *journal, true, writer)) return Fail(dialogs);
        } else if (tail->RaceRecords > 0) {
            // Part of the race reached the history: it never happened.
            if (!CutFile(history, tail->WholeLength - tail->RaceRecords * static_cast<std::int64_t>(kRaceRecordLength)))
                return Fail(dialogs);
        }
    }
    if (!RemoveFileDurably(path)) return Fail(dialogs);
    return true;
}

bool RecordRaceResult(GameState& state, Dialogs& dialogs, const ByteWriter& writer) {
    const auto& dir = state.AppDir;
    // A race left half written is finished first, so its journal is not lost.
    if (!CompleteInterruptedRace(dir, dialogs, writer)) return false;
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
    if (!SyncFile(history) || !ApplyJournal(dir, journal, false, writer)) return Fail(dialogs);
    RemoveFileDurably(journalPath);
    return true;
}

}  // namespace verdano
