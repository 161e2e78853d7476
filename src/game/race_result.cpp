#include "game/race_result.h"

#include <algorithm>

#include "horses/horse_record.h"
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

bool RecordRaceResult(GameState& state, Dialogs& dialogs) {
    const auto history = RaceHistoryPath(state.AppDir);
    const std::int64_t length = FileExists(history) ? FileLength(history).value_or(-1) : 0;
    if (length < 0) return Fail(dialogs);
    const auto lastRace = ReadLastRaceNumber(state.AppDir);
    if (!lastRace) return Fail(dialogs);
    state.RaceId = RaceIdText(NextRaceNumber(*lastRace));

    // The whole race in one write, over a torn tail if there is one. A write
    // that fails (a full disk) leaves whole races only, none of this one, and
    // the horses' statistics are then not written either.
    if (!AppendRecords(history, kRaceRecordLength, FormatRaceBlock(state))) return Fail(dialogs);

    // The horse file is only ever updated in place, never created.
    const auto& dir = state.AppDir;
    if (!FileExists(HorseFilePath(dir))) return Fail(dialogs);
    static constexpr int kPlaceColumns[4] = {49, 52, 55, 58};
    for (int p = 0; p < 4 && p < state.FieldSize; ++p) {
        HorseRecord& h = state.RaceField[state.RunningOrder[p]];
        const int n = ParseInt(h.Number);
        std::int16_t* counts[4] = {&h.Firsts, &h.Seconds, &h.Thirds, &h.Fourths};
        std::int16_t& count = *counts[p];
        count = static_cast<std::int16_t>(std::min(count + 1, 999));
        if (!WriteHorseColumns(dir, n, kPlaceColumns[p], ColumnDigits(count, 3))) return Fail(dialogs);
        h.Earnings = static_cast<std::int32_t>(std::min<long long>(
            EarningsAfterPlace(h.Earnings, state.Purse, p), 9999999));
        if (!WriteHorseColumns(dir, n, 42, ColumnDigits(h.Earnings, 7))) return Fail(dialogs);
    }
    const std::string raceDigits = RaceDigits(state.RaceId);
    const int entered = ParseInt(state.EnteredHorseNo);
    for (int i = 0; i < state.FieldSize; ++i) {
        const HorseRecord& h = state.RaceField[i];
        const int n = ParseInt(h.Number);
        if (!WriteHorseColumns(dir, n, 99, ColumnDigits(h.Starts + 1, 4) + raceDigits))
            return Fail(dialogs);
        if (entered > 0 && entered == n &&
            !WriteHorseColumns(dir, n, 40, std::string(1, RestCode(state.JockeyOrders))))
            return Fail(dialogs);
    }
    const int finishColumn = state.RaceFurlongs == 6 ? 108 : 113;
    for (int p = 0; p < state.FieldSize; ++p) {
        const int n = ParseInt(state.RaceField[state.RunningOrder[p]].Number);
        const std::string finish = ZeroPad(p + 1, 2) + "/" + ZeroPad(state.FieldSize, 2);
        if (!WriteHorseColumns(dir, n, finishColumn, finish)) return Fail(dialogs);
    }
    return true;
}

}  // namespace verdano
