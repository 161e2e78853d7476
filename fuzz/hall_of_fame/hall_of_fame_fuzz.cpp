// HALL.VD as a bad disk or a hand edit may leave it: read from its bytes and
// through the one record reader alike, written back to bytes that read the
// same, and a season added to it keeps every list within its bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/hall_of_fame.h"
#include "support/fuzz_support.h"

using namespace verdano;
using namespace verdano::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write(kHallFileName, bytes);
    const HallOfFame fromBytes = ParseHall(bytes);
    const HallOfFame fromFile = ReadHall(scratch.path());
    if (HallText(fromBytes) != HallText(fromFile) || fromBytes.Skipped != fromFile.Skipped) std::abort();
    if (HallText(ParseHall(HallText(fromBytes))) != HallText(fromBytes)) std::abort();
    (void)HallLines(fromBytes, scratch.path());
    if (!fromBytes.NewerFormat) {
        Season season = StartSeason(5);
        SeasonStandings standings;
        if (!AddSeasonToHall(scratch.path(), season, standings)) std::abort();
        const HallOfFame after = ReadHall(scratch.path());
        if (after.Skipped != 0 || after.Payoffs.size() > static_cast<std::size_t>(kHallListed)) std::abort();
    }
    return 0;
}
