// CLASSES.VD as a bad disk or a hand edit may leave it: reading it never
// fails, every record it gives reads back to the same line, and the next
// race's record put in it keeps every record it held and is read back, or,
// in a file of another format, changes nothing.
#include <cstdint>
#include <string>

#include "platform/side_file.h"
#include "racing/race_classes.h"
#include "support/fuzz_support.h"
#include "support/temp_dir.h"

using namespace verdano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReadRaceClassesResult read = ReadRaceClassesIn(bytes);
    const SideFileRead how = ForEachSideRecordIn(bytes, kClassesHeading, [](const SideRecord&) {});
    for (std::int32_t race = 1; race <= 99999; ++race) {
        if (const RaceClassRecord* r = read.Classes.Find(race)) {
            const auto again = ReadRaceClassLine(RaceClassLine(*r));
            FUZZ_CHECK(again && *again == *r);
        }
    }
    testing::TempDir dir;
    dir.WriteFile(kClassesFileName, bytes);
    const RaceClassRecord next{12345, RaceClass::Claiming, 50000, 16000};
    FUZZ_CHECK(PutSideRecord(RaceClassesPath(dir.path()), kClassesHeading, RaceClassLine(next)));
    if (how != SideFileRead::Read) {
        FUZZ_CHECK(dir.ReadFile(kClassesFileName) == bytes);
        return 0;
    }
    const ReadRaceClassesResult after = ReadRaceClasses(dir.path());
    FUZZ_CHECK(after.Classes.Find(next.Race) != nullptr);
    for (std::int32_t race = 1; race <= 99999; ++race) {
        if (race == next.Race) continue;
        const RaceClassRecord* before = read.Classes.Find(race);
        const RaceClassRecord* now = after.Classes.Find(race);
        FUZZ_CHECK((before == nullptr) == (now == nullptr));
        FUZZ_CHECK(!before || *before == *now);
    }
    return 0;
}
