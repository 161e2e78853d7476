// TICKETS.VD as the player or a bad disk may leave it: read from its bytes
// and from the file, both must agree; every block read writes back to bytes
// that read the same again; and every ticket and pool read is one the game
// could have made.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/tickets_file.h"
#include "support/fuzz_support.h"
#include "wagering/multi_race_pools.h"

using namespace verdano;
using namespace verdano::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write(kTicketsFileName, bytes);
    const TicketsFile fromBytes = ParseTicketsFile(bytes);
    const TicketsFile fromFile = ReadTicketsFile(scratch.path());
    if (fromBytes.Blocks != fromFile.Blocks || fromBytes.Skipped != fromFile.Skipped ||
        fromBytes.NewerFormat != fromFile.NewerFormat)
        std::abort();
    const TicketsFile again = ParseTicketsFile(TicketsFileText(fromBytes.Blocks));
    if (again.Skipped != 0 || again.Blocks.size() != fromBytes.Blocks.size()) std::abort();
    for (std::size_t i = 0; i < again.Blocks.size(); ++i) {
        TicketsBlock b = fromBytes.Blocks[i];
        b.Whole = true;  // written out, it counts what it holds
        if (again.Blocks[i] != b) std::abort();
    }
    for (const TicketsBlock& b : fromBytes.Blocks) {
        for (const ExoticTicket& t : b.Tickets) {
            if (t.Seat < 1 || t.Seat > 4 || !IsMultiRace(t.Pool)) std::abort();
            for (int k = 0; k < MultiLegs(t.Pool); ++k)
                for (int r : t.Legs[static_cast<std::size_t>(k)])
                    if (r < 0 || r > 11) std::abort();
        }
        for (const MultiRacePool& p : b.Multi)
            if (p.Money.size() != static_cast<std::size_t>(MultiCombinationSlots(p.Pool))) std::abort();
    }
    return 0;
}
