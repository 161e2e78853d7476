// RACES.VD as the player may leave it: the next race number, the field's
// past performances and averages, the handicapper, the results list, then a
// whole race appended to it. Records stay on their 94-byte boundaries, what
// was whole before is kept, and the horse file never grows.
#include <cstdint>
#include <string>

#include "platform/record_file.h"

#include "racing/race_history.h"
#include "reports/meeting_statistics.h"
#include "reports/past_performances_report.h"
#include "reports/race_sheet.h"
#include "support/race_day.h"
#include "wagering/computer_bettors.h"
#include "wagering/past_performances.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

constexpr std::size_t kLength = kRaceRecordLength;

// Built once and kept for the whole run. The entry point writes it to the scratch folder for each
// input, since a race may change the horses on disk, and it also serves as the expected content in
// the later comparisons.
const std::string& HorseFile() {
    static const std::string file = GoodHorseFile(24);
    return file;
}

// Takes every reader of the history over the same bytes and checks bounds and shapes, not exact
// figures, since any bytes may be in the file. It must write nothing: the caller compares both
// files afterwards.
void Readers(const std::filesystem::path& dir, std::uint32_t seed) {
    const auto last = ReadLastRaceNumber(dir);
    if (last) {
        const std::int32_t next = NextRaceNumber(*last);
        FUZZ_CHECK(next >= 1 && next <= kMaxRaceNumber);
        FUZZ_CHECK(RaceIdText(next).size() == 9);
    }

    MeetingState state;
    state.AppDir = dir;
    // Field of 5 to 12. Turf needs an even seed, so it only ever comes with 8 furlongs: seed 6
    // gives 11 runners at 8 furlongs on turf, seed 5 gives 10 at 6 furlongs on dirt.
    state.FieldSize = static_cast<std::int16_t>(5 + seed % 8);
    state.RaceFurlongs = seed % 2 ? 6 : 8;
    state.TrackSurface = seed % 4 == 2 ? Surface::Turf : Surface::Dirt;
    state.RaceId = "RACE00001";
    ReadNextRaceId(state);
    FUZZ_CHECK(state.RaceId.size() == 9 && state.RaceId.rfind("RACE", 0) == 0);
    // The remainder plus one stays within the 24 horses of HorseFile, so each load has to succeed.
    // Seed 0 picks horses 1, 8, 15, 22, 5 and so on.
    for (int i = 0; i < state.FieldSize; ++i) FUZZ_CHECK(LoadHorseRecord(dir, 1 + (i * 7 + seed) % 24, state.RaceField[i]));
    state.RunningOrder.Fill(0);
    for (int i = 0; i < state.FieldSize; ++i) state.RunningOrder[i] = static_cast<std::int16_t>(i);

    // Each code is four characters wide, padded with spaces, and all three are tried whatever
    // distance and surface the state holds.
    for (const char* code : {"6f  ", "1M  ", "1M-T"}) {
        const FieldHistory history = ReadFieldHistory(state, code);
        for (int i = 0; i < state.FieldSize; ++i) {
            FUZZ_CHECK(history.PastLines[i].size() <= static_cast<std::size_t>(kMaxPastPerformances));
            FUZZ_CHECK(history.PastRaceCount[i] >= 0);
            for (const std::string& line : history.PastLines[i]) FUZZ_CHECK(line.size() == 81 && line[0] == '#');
        }
        testing::FakeDialogs dialogs;
        ComputeAverageFinishFrames(state, dialogs, code);
        ChooseHandicapRunner(history.AverageFinishFrame, state.FieldSize, code);
    }
    // Three numbers that the horse file holds, then one below the first, a blank and one that is
    // not a number. The limit on lines holds for them all; ok is not checked.
    for (const char* horse : {"001", "012", "024", "000", "   ", "9x9"}) {
        bool ok = true;
        const auto lines = PastPerformanceLines(dir, horse, ok);
        FUZZ_CHECK(lines.size() <= static_cast<std::size_t>(kMaxPastPerformances));
    }
    testing::FakeDialogs dialogs;
    ResultsView view;
    ListFinishers(state, dialogs, view);
    FUZZ_CHECK(view.FinishList.size() <= static_cast<std::size_t>(state.FieldSize));

    // The odds against the results: every whole record counted or skipped.
    const OddsAgainstResults odds = ReadOddsAgainstResults(dir);
    const auto length = FileLength(RaceHistoryPath(dir));
    // The division drops a torn tail: 200 bytes hold two whole records of 94, so starters and
    // skipped must add up to 2.
    if (odds.Exists && odds.ReadOk && length)
        FUZZ_CHECK(odds.Starters() + odds.Skipped == *length / static_cast<std::int64_t>(kLength));
    FUZZ_CHECK(odds.FavouritesWon <= odds.Favourites);
    for (const OddsBandFigures& band : odds.Bands) {
        FUZZ_CHECK(band.Winners <= band.Starters);
        FUZZ_CHECK(band.ImpliedRate() >= 0.0 && band.ImpliedRate() <= 1.0 / kWinShare);
    }
    OddsReportLines(odds);
    odds.FavouriteLine();

    // The past performances window and report of a few horses, and the race sheet.
    for (const char* horse : {"001", "013", "000"}) {
        // A copy for each horse, so the state used for the race sheet below keeps its own values.
        MeetingState reader = state;
        reader.PastPerfHorseNo = horse;
        reader.PastPerfHorseName = "Somebody";
        const PastResView past = LoadPastPerformances(reader, dialogs);
        FUZZ_CHECK(past.Lines.size() <= static_cast<std::size_t>(kPastResLineLimit) + 1);
        testing::FakePrinter printer;
        PrintPastPerformances(reader, past.Lines, printer);
    }
    const std::vector<std::string> oddsTexts(static_cast<std::size_t>(state.FieldSize), "  5-1");
    const RaceSheet sheet = BuildRaceSheet(state, oddsTexts, dialogs);
    testing::FakePrinter printer;
    PrintRaceSheet(sheet, printer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const bool present = size > 0;  // no bytes: no race history yet
    if (present) scratch.Write("RACES.VD", file);
    scratch.Write("HORSES.VD", HorseFile());
    const std::uint32_t seed = SeedOf(file);

    Readers(scratch.path(), seed);
    // A missing history must still be missing, not left behind as an empty file. This has to come
    // before the race, which may write to both files.
    FUZZ_CHECK(scratch.Read("RACES.VD") == (present ? std::optional<std::string>(file) : std::nullopt));
    FUZZ_CHECK(scratch.Read("HORSES.VD") == HorseFile());

    RaceDay day(2, kRaceSettings[seed % std::size(kRaceSettings)], seed);
    FUZZ_CHECK(day.Run());
    // Only the length is compared here, because a race that is run may rewrite columns inside the
    // horse records.
    FUZZ_CHECK(scratch.Read("HORSES.VD")->size() == HorseFile().size());
    const auto after = scratch.Read("RACES.VD");
    // Without a computed race the history must be byte for byte what it was, or still absent.
    if (!day.computed) {
        FUZZ_CHECK(after == (present ? std::optional<std::string>(file) : std::nullopt));
        return 0;
    }
    // The block goes after the last whole record, over a torn tail.
    FUZZ_CHECK(after.has_value());
    // For 200 bytes this gives 188, so a field of 8 must leave 188 + 752 = 940 bytes, the 12 torn
    // ones overwritten.
    const std::size_t whole = file.size() / kLength * kLength;
    FUZZ_CHECK(after->size() == whole + static_cast<std::size_t>(day.state.FieldSize) * kLength);
    FUZZ_CHECK(after->compare(0, whole, file, 0, whole) == 0);
    // The length check above makes the rest a multiple of 94, so each step takes a full record.
    for (std::size_t at = whole; at < after->size(); at += kLength) {
        const RaceHistoryRecord record{after->substr(at, kLength)};
        FUZZ_CHECK(record.Text.compare(kLength - 2, 2, "\r\n") == 0);
        // Offsets 7 to 11 hold the five digits of the race number, so every new record must carry
        // the id of the race just run.
        FUZZ_CHECK("RACE" + record.Text.substr(7, 5) == day.state.RaceId);
    }
    return 0;
}
