// HORSES.VD.race as a bad disk or a hand edit may leave it, beside a race
// that the history holds whole and the horses do not count yet. The next
// start always goes on; the journal never stays; nothing but the race's own
// columns of the race's own starters ever changes; the history keeps its
// whole race; and a second start changes nothing and says nothing.
#include <cstdint>
#include <string>

#include "game/race_result.h"
#include "horses/horse_record.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "support/fakes.h"
#include "support/fuzz_support.h"
#include "support/held_folder.h"
#include "support/temp_dir.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

constexpr int kHorses = 12;
constexpr int kField = 8;

// Race 1 at six furlongs: horses 1 to 8 finished in their number's order.
std::string History() {
    std::string history;
    for (int n = 1; n <= kField; ++n) {
        std::string r = ZeroPad(n, 3) + FixedLeft(RaceIdText(1), 9) + " 6f" + "   ";
        r = FixedLeft(r, 40) + FixedRight(IntText(n) + "/" + IntText(kField), 5);
        history += FixedLeft(r, kRaceRecordLength - 2) + "\r\n";
    }
    return history;
}

std::string Horses() {
    std::string horses;
    for (int n = 1; n <= kHorses; ++n) horses += FormatHorseRecord(testing::MakeHorse(n, "Horse " + std::to_string(n)));
    return horses;
}

// Columns a race may write: 40 to 60 and 99 to 117.
bool RaceColumn(std::size_t offset) {
    const std::size_t column = offset % kHorseRecordLength + 1;
    return (column >= 40 && column <= 60) || (column >= 99 && column <= 117);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    static const std::string history = History();
    static const std::string horses = Horses();
    scratch.Write("HORSES.VD", horses);
    scratch.Write("RACES.VD", history);
    scratch.Write("HORSES.VD.race", std::string(reinterpret_cast<const char*>(data), size));

    testing::FakeDialogs dialogs;
    verdano::testing::HoldFolder(scratch.path());  // the start holds the folder
    FUZZ_CHECK(CompleteInterruptedRace(scratch.path(), dialogs));
    FUZZ_CHECK(!scratch.Exists("HORSES.VD.race"));
    FUZZ_CHECK(scratch.Read("RACES.VD") == history);
    const std::string after = *scratch.Read("HORSES.VD");
    FUZZ_CHECK(after.size() == horses.size());
    for (std::size_t k = 0; k < horses.size(); ++k) {
        if (after[k] == horses[k]) continue;
        FUZZ_CHECK(RaceColumn(k));
        FUZZ_CHECK(static_cast<int>(k / kHorseRecordLength) < kField);  // a starter of the race
    }
    // A journal set aside is told; one used is not.
    FUZZ_CHECK(dialogs.shown.size() == (scratch.Exists("HORSES.VD.race.damaged-1") ? 1u : 0u));

    verdano::testing::HoldFolder(scratch.path());  // the start holds the folder
    FUZZ_CHECK(CompleteInterruptedRace(scratch.path(), dialogs));
    FUZZ_CHECK(scratch.Read("HORSES.VD") == after);
    FUZZ_CHECK(dialogs.shown.size() <= 1u);
    return 0;
}
