// HORSES.VD as the player may leave it: the record operations, then a whole
// race (stable, field draw, entries, playback, results) over the file. The
// file is never created, never grown, and a race changes only its starters'
// statistics columns.
#include <cstdint>
#include <set>
#include <string>

#include "horses/horse_record.h"
#include "reports/top_horses.h"
#include "support/race_day.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

constexpr std::size_t kLength = kHorseRecordLength;

void RecordOperations(const std::filesystem::path& dir, const std::string& file) {
    const int count = CountHorses(dir);
    FUZZ_CHECK(count == static_cast<int>(file.size() / kLength));
    for (int n : {-1, 0, 1, 2, count, count + 1, count + 2, kMaxHorses, kMaxHorses + 1}) {
        const std::string text = ReadHorseText(dir, n);
        const bool inside = n >= 1 && n <= count;
        FUZZ_CHECK(inside ? text.size() == kLength : text == "ZZZ");
        HorseRecord parsed = ParseHorseRecord(text);
        HorseRecord loaded;
        FUZZ_CHECK(LoadHorseRecord(dir, n, loaded) == inside);
        if (inside) {
            FUZZ_CHECK(loaded.Name == parsed.Name && loaded.Earnings == parsed.Earnings);
            // Formatting what was read always gives a whole record.
            FUZZ_CHECK(FormatHorseRecord(loaded).size() == kLength);
        }
    }
    // The scan visits the usable records, in order, and skips only the others.
    int next = 1;
    ForEachHorse(dir, [&](int n, std::string_view record) {
        FUZZ_CHECK(n >= next && n <= count && record.size() == kLength);
        FUZZ_CHECK(IsUsableHorseRecord(n, record));
        for (; next < n; ++next) FUZZ_CHECK(!IsUsableHorseRecord(next, ReadHorseText(dir, next)));
        next = n + 1;
        ParseHorseRecord(record);
        return true;
    });
    for (; next <= count; ++next) FUZZ_CHECK(!IsUsableHorseRecord(next, ReadHorseText(dir, next)));
    // Writes past the last record are refused and never grow the file.
    FUZZ_CHECK(!WriteHorseColumns(dir, count + 1, 42, "0000000"));
    FUZZ_CHECK(!WriteHorseRecord(dir, count + 2, HorseRecord{}));
    FUZZ_CHECK(!WriteHorseColumns(dir, 1, 120, "0"));
}

// Top Horses over the file: every ranking listed, a horse opened from it,
// the list printed.
void TopHorses(const std::filesystem::path& dir) {
    MeetingState state;
    state.AppDir = dir;
    for (TopHorsesView view : {TopHorsesView::Wins, TopHorsesView::PercentStartsWon, TopHorsesView::TotalWinnings,
                               TopHorsesView::WinningsPerStart, TopHorsesView::PercentInMoney}) {
        testing::FakeDialogs dialogs;
        const std::vector<std::string> lines = BuildTopHorsesList(state, dialogs, view);
        FUZZ_CHECK(lines.size() >= TopHorsesHeading(view).size());
        for (std::size_t k = TopHorsesHeading(view).size(); k < lines.size() && k < 8; ++k)
            OpenHorseFromList(state, dialogs, lines[k]);
        testing::FakePrinter printer;
        PrintTopHorses(lines, printer);
    }
}

bool IsStatisticsColumn(int column) {
    return column == 40 || (column >= 42 && column <= 60) || (column >= 99 && column <= 117);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string file(reinterpret_cast<const char*>(data), size);
    // No bytes: no horse file at all.
    const bool present = size > 0;
    if (present) scratch.Write("HORSES.VD", file);
    const std::uint32_t seed = SeedOf(file);

    if (present) {
        RecordOperations(scratch.path(), file);
        TopHorses(scratch.path());
        FUZZ_CHECK(scratch.Read("HORSES.VD") == file);
        FUZZ_CHECK(!scratch.Exists("RECORDS.VD") && !scratch.Exists("RACES.VD"));
    }

    const int humans = 1 + static_cast<int>(seed % 3);
    RaceDay day(humans, kRaceSettings[(seed / 3) % std::size(kRaceSettings)], seed);
    if (humans == 1) DrawStartingStable(day.state, day.ports);
    FUZZ_CHECK(day.Run());
    FUZZ_CHECK(scratch.Exists("HORSES.VD") == present);
    if (!present) return 0;

    const std::string after = *scratch.Read("HORSES.VD");
    FUZZ_CHECK(after.size() == file.size());
    if (!day.computed) {
        FUZZ_CHECK(after == file);
        FUZZ_CHECK(!scratch.Exists("RACES.VD"));
        return 0;
    }
    std::set<int> starters;
    for (int k = 0; k < day.state.FieldSize; ++k)
        starters.insert(static_cast<int>((day.state.FieldOffsets[k] - 1) / static_cast<int>(kLength) + 1));
    FUZZ_CHECK(static_cast<int>(starters.size()) == day.state.FieldSize);
    const std::size_t whole = file.size() / kLength * kLength;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == after[i]) continue;
        const int record = static_cast<int>(i / kLength) + 1;
        const int column = static_cast<int>(i % kLength) + 1;
        FUZZ_CHECK(i < whole && starters.count(record) && IsStatisticsColumn(column));
    }
    return 0;
}
