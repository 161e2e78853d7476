// Runs one race through the game's rules in the game directory given, as a
// player would from the installed game, and checks that it was written:
// the race history grew by the field, the horse file kept its length.
//   race_in <game directory>
#include <cstdio>
#include <filesystem>

#include "platform/record_file.h"
#include "racing/race_history.h"
#include "support/race_day.h"

int main(int argc, char** argv) {
    using namespace verdano;
    if (argc != 2) {
        std::fprintf(stderr, "usage: race_in <game directory>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const auto horses = FileLength(dir / "HORSES.VD");
    const auto history = FileLength(dir / "RACES.VD").value_or(0);
    fuzzing::RaceDay day(1, fuzzing::kRaceSettings[0], 2024, dir);
    DrawStartingStable(day.state, day.ports);
    if (!day.Run() || !day.computed) {
        for (const auto& m : day.fakes.dialogs.shown)
            std::fprintf(stderr, "[%s] %s\n", m.title.c_str(), m.text.c_str());
        std::fprintf(stderr, "no race was run in %s\n", dir.c_str());
        return 1;
    }
    // A failure to read or write ends in a box with a file error's title.
    for (const auto& m : day.fakes.dialogs.shown) {
        if (m.title.rfind("File ", 0) != 0) continue;
        std::fprintf(stderr, "[%s] %s\n", m.title.c_str(), m.text.c_str());
        return 1;
    }
    const auto written = FileLength(dir / "RACES.VD").value_or(0);
    const bool ok = written == history + day.state.FieldSize * static_cast<std::int64_t>(kRaceRecordLength) &&
                    FileLength(dir / "HORSES.VD") == horses && FileExists(dir / "RECORDS.VD");
    std::printf("%s: %s, %d runners, RACES.VD %lld bytes\n", ok ? "written" : "NOT WRITTEN",
                day.state.RaceId.c_str(), day.state.FieldSize, static_cast<long long>(written));
    return ok ? 0 : 1;
}
