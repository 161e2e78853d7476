// REPLAYS.VD as a bad disk or a hand edit may leave it: reading it never
// fails; a record it gives writes back to the same text; rebuilding one
// never draws past its draws, and plays only when the digest is the one
// its rebuilt frames give.
#include <cstdint>
#include <string>

#include "platform/side_file.h"
#include "racing/replays.h"
#include "support/fuzz_support.h"

using namespace verdano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int records = 0;
    ForEachSideRecordIn(bytes, kReplaysHeading, [&](const SideRecord& side) {
        const auto record = ReadReplayText(side.Race, side.Text);
        if (!record || ++records > 4) return;
        const auto again = ReadReplayText(side.Race, ReplayText(*record));
        FUZZ_CHECK(again && again->Draws == record->Draws && again->Digest == record->Digest);
        // A long field of draws is rebuilt only while it is short enough for the run.
        if (record->Draws.size() > 20000) return;
        const RebuiltReplay rebuilt = RebuildReplay(*record);
        FUZZ_CHECK(!rebuilt.Run || RunDigest(*rebuilt.Run, record->FieldSize) == record->Digest);
    });
    return 0;
}
