// REPLAYS.VD as a bad disk or a hand edit may leave it: reading it never
// fails; a record it gives writes back to the same text; rebuilding one
// never draws past its draws, and plays only when the digest is the one
// its rebuilt frames give.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/side_file.h"
#include "racing/replays.h"
#include "support/fuzz_support.h"

using namespace verdano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int records = 0;
    ForEachSideRecordIn(bytes, ReplaysHeadingOf(bytes), [&](const SideRecord& side) {
        const auto record = ReadReplayText(side.Race, side.Text);
        if (!record || ++records > 4) return;
        // Written whole, it reads back bit for bit.
        const auto again = ReadReplayText(side.Race, ReplayText(*record, false));
        FUZZ_CHECK(again && again->Draws.size() == record->Draws.size() && again->Digest == record->Digest);
        FUZZ_CHECK(std::memcmp(again->Draws.data(), record->Draws.data(), record->Draws.size() * sizeof(float)) == 0);
        // A long field of draws is rebuilt only while it is short enough for the run.
        if (record->Draws.size() > 20000) return;
        const RebuiltReplay rebuilt = RebuildReplay(*record);
        FUZZ_CHECK(!rebuilt.Run || RunDigest(*rebuilt.Run, record->FieldSize) == record->Digest);
        // Written in its smallest form, it is still the same race.
        if (rebuilt.Run) {
            const auto compact = ReadReplayText(side.Race, ReplayText(*record));
            FUZZ_CHECK(compact && RebuildReplay(*compact).Run && *RebuildReplay(*compact).Run == *rebuilt.Run);
        }
    });
    return 0;
}
