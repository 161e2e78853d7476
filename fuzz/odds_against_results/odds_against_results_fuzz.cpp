// RACES.VD as the player may leave it, read for the statistics window's odds
// against results: every whole record is either counted in one band or
// passed over, the counts agree with the records read one by one, the rates
// stay rates, and the file is left as it was.
#include <cmath>
#include <cstdint>
#include <string>

#include "racing/race_history.h"
#include "reports/meeting_statistics.h"
#include "support/fuzz_support.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const bool present = size > 0;  // no bytes: no race history yet
    if (present) scratch.Write("RACES.VD", file);

    const OddsAgainstResults odds = ReadOddsAgainstResults(scratch.path());
    FUZZ_CHECK(odds.Exists == present);
    FUZZ_CHECK(odds.ReadOk);

    // The same figures from the records one by one.
    std::int64_t starters = 0, winners = 0, skipped = 0, favourites = 0, favouritesWon = 0;
    std::int64_t bandStarters[kOddsBands] = {};
    for (std::size_t at = 0; at + kRaceRecordLength <= file.size(); at += kRaceRecordLength) {
        const auto starter = ReadStarterOdds(std::string_view(file).substr(at, kRaceRecordLength));
        if (!starter) {
            ++skipped;
            continue;
        }
        // No odds below the tote's least, whatever the record wrote.
        FUZZ_CHECK(starter->OddsHundredths >= 5);
        ++starters;
        winners += starter->Won;
        favourites += starter->Favourite;
        favouritesWon += starter->Favourite && starter->Won;
        ++bandStarters[OddsBandOf(starter->OddsHundredths)];
    }
    FUZZ_CHECK(odds.Starters() == starters);
    FUZZ_CHECK(odds.Skipped == skipped);
    FUZZ_CHECK(odds.Favourites == favourites);
    FUZZ_CHECK(odds.FavouritesWon == favouritesWon);
    std::int64_t bandWinners = 0;
    for (int b = 0; b < kOddsBands; ++b) {
        const OddsBandFigures& band = odds.Bands[static_cast<std::size_t>(b)];
        FUZZ_CHECK(band.Starters == bandStarters[b]);
        FUZZ_CHECK(band.Winners >= 0 && band.Winners <= band.Starters);
        FUZZ_CHECK(band.WinRate() >= 0.0 && band.WinRate() <= 1.0);
        FUZZ_CHECK(std::isfinite(band.ImpliedRate()) && band.ImpliedRate() >= 0.0 && band.ImpliedRate() <= 1.0 / 1.05 + 1e-12);
        bandWinners += band.Winners;
    }
    FUZZ_CHECK(bandWinners == winners);
    FUZZ_CHECK(!OddsReportLines(odds).empty());
    FUZZ_CHECK(scratch.Read("RACES.VD") == (present ? std::optional<std::string>(file) : std::nullopt));
    return 0;
}
