// The reports' readers given any bytes: the same input as the horse file
// for the six views and the double-click, as the race history for the past
// performances and the race sheet, and as the records file for the track
// records. Nothing may crash or trip a bound, every line keeps its shape,
// and no file is written (but the default records where there were none).
#include <cstdint>
#include <string>

#include "reports/past_performances_report.h"
#include "reports/race_sheet.h"
#include "reports/top_horses.h"
#include "support/fakes.h"
#include "support/fuzz_support.h"
#include "platform/text_format.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

// Gives the bytes to one presenter as its horse file and walks views 0 to 4, checking the list
// after each choice; RecordsReader takes the track records view. Clearing the directory first
// keeps files from an earlier reader or input out of the result.
void HorseFileReaders(const ScratchDir& scratch, const std::string& file, std::uint32_t seed) {
    scratch.Clear();
    scratch.Write("HORSES.VD", file);
    MeetingState state;
    state.AppDir = scratch.path();
    state.HumanPlayers = 1;
    // The remainder is 0 to 998, so the stable's horse is numbered 1 to 999: a seed of 1998 gives
    // horse 1.
    state.StableHorses[1] = static_cast<std::int16_t>(1 + seed % 999);
    testing::FakeDialogs dialogs;
    TopHorsesPresenter presenter(state, dialogs);
    for (int v = 0; v < 5; ++v) {
        const auto view = static_cast<TopHorsesView>(v);
        presenter.ChooseView(view);
        const std::size_t heading = TopHorsesHeading(view).size();
        // Whole-number division leaves a partial last record out of the count: two and a half
        // records allow at most two lines below the heading.
        FUZZ_CHECK(presenter.Lines().size() <= heading + file.size() / kHorseRecordLength);
        for (std::size_t k = heading; k < presenter.Lines().size(); ++k) {
            FUZZ_CHECK(presenter.Lines()[k].size() >= 38);
            FUZZ_CHECK(presenter.Lines()[k].compare(3, 2, ". ") == 0);
        }
        // Heading lines are clicked too. A refused click is accepted, but one that succeeds must
        // leave a three-character horse number in the state.
        for (int k = 0; k < static_cast<int>(presenter.Lines().size()) && k < 8; ++k)
            if (presenter.DoubleClickLine(k)) FUZZ_CHECK(state.PastPerfHorseNo.size() == 3);
    }
    FUZZ_CHECK(dialogs.shown.empty());
    // Read gives an empty optional for a missing file, which never equals the bytes, so a deleted
    // file fails here as well as a changed one.
    FUZZ_CHECK(scratch.Read("HORSES.VD") == file);
}

void HistoryReaders(const ScratchDir& scratch, const std::string& file, std::uint32_t seed) {
    scratch.Clear();
    scratch.Write("RACES.VD", file);
    MeetingState state;
    state.AppDir = scratch.path();
    state.FieldSize = static_cast<std::int16_t>(5 + seed % 8);
    state.RaceId = "RACE00123";
    for (int i = 0; i < state.FieldSize; ++i) {
        // 7 and 24 share no factor, so the 5 to 12 runners all get different numbers: seed 0 gives
        // 1, 8, 15, 22, 5 and so on.
        state.RaceField[i].Number = ZeroPad(1 + (i * 7 + seed) % 24, 3);
        state.RaceField[i].Name = FixedLeft("Runner " + std::to_string(i), 25);
    }
    state.PastPerfHorseNo = state.RaceField[0].Number;
    testing::FakeDialogs dialogs;
    const PastResView past = LoadPastPerformances(state, dialogs);
    FUZZ_CHECK(!past.Lines.empty() && past.Lines.size() <= static_cast<std::size_t>(kPastResLineLimit));
    for (const std::string& line : past.Lines)
        FUZZ_CHECK((line.size() == 81 && line[0] == '#') || line == "  < No Past Performances Available >");
    testing::FakePrinter printer;
    FUZZ_CHECK(PrintPastPerformances(state, past.Lines, printer));

    const RaceSheet sheet = BuildRaceSheet(state, std::vector<std::string>(12, "5-2"), dialogs);
    // Three lines for the sheet and up to nine for each runner: a field of 5 allows 48.
    FUZZ_CHECK(sheet.Lines.size() <= 3u + static_cast<std::size_t>(state.FieldSize) * 9);
    FUZZ_CHECK(sheet.SheetBreak == kNoSecondPage || sheet.SheetBreak <= static_cast<int>(sheet.Lines.size()));
    FUZZ_CHECK(PrintRaceSheet(sheet, printer));
    FUZZ_CHECK(dialogs.shown.empty());
    FUZZ_CHECK(scratch.Read("RACES.VD") == file);
}

void RecordsReader(const ScratchDir& scratch, const std::string& file) {
    scratch.Clear();
    const bool present = !file.empty();
    if (present) scratch.Write("RECORDS.VD", file);
    MeetingState state;
    state.AppDir = scratch.path();
    testing::FakeDialogs dialogs;
    const auto lines = BuildTopHorsesList(state, dialogs, TopHorsesView::TrackRecords);
    FUZZ_CHECK(lines.size() <= 4u + 6 + 6 + 4);
    FUZZ_CHECK(dialogs.shown.empty());
    // With no file to start from, the list must reach the full bound above, 4 + 6 + 6 + 4 = 20
    // lines; a file's own bytes may give fewer.
    if (present) FUZZ_CHECK(scratch.Read("RECORDS.VD") == file);
    else FUZZ_CHECK(lines.size() == 20u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const std::uint32_t seed = SeedOf(file);
    HorseFileReaders(scratch, file, seed);
    HistoryReaders(scratch, file, seed);
    RecordsReader(scratch, file);
    return 0;
}
