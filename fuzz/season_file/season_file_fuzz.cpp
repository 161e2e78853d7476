// SEASON.VD as the player or a bad disk may leave it: read from its bytes
// and from the file through the one record reader, both must agree; every
// block read writes back to bytes that read the same again, no block holds
// more races than its season has, and no contest has scored more races than
// it has, nor a seat more picks than races scored. The contest's records are
// in this file too, beside the seasons, so this target reads them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/season_file.h"
#include "support/fuzz_support.h"

using namespace verdano;
using namespace verdano::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write(kSeasonFileName, bytes);
    const SeasonFile fromBytes = ParseSeasonFile(bytes);
    const SeasonFile fromFile = ReadSeasonFile(scratch.path());
    if (fromBytes.Blocks != fromFile.Blocks || fromBytes.Skipped != fromFile.Skipped ||
        fromBytes.NewerFormat != fromFile.NewerFormat)
        std::abort();
    const SeasonFile again = ParseSeasonFile(SeasonFileText(fromBytes.Blocks));
    if (again.Blocks != fromBytes.Blocks || again.Skipped != 0) std::abort();
    for (const SeasonBlock& b : fromBytes.Blocks)
        if (static_cast<int>(b.Kept.Races.size()) > b.Kept.TotalRaces()) std::abort();
    for (const SeasonBlock& b : fromBytes.Blocks) {
        if (!b.Game.Active) continue;
        if (b.Game.RacesRun > b.Game.Races || (b.Game.RacesRun == 0 && b.Game.LastRace != 0)) std::abort();
        for (int hits : b.Game.Hits)
            if (hits > b.Game.RacesRun) std::abort();
    }
    return 0;
}
