// Replays: the bytes REPLAYS.VD takes per race over a seeded meeting of the
// stock horses (aim: well under a kilobyte), and the time a replay takes to
// start, from finding its record in a file of 2,000 races to the rebuilt and
// proven run (goal: at most 50 ms).
#include <benchmark/benchmark.h>

#include "platform/record_file.h"
#include "racing/replays.h"
#include "support/temp_dir.h"
#include "wagering/seeded_meeting.h"

namespace verdano {
namespace {

struct Meeting {
    explicit Meeting(int races) {
        testing::SeededMeeting meeting(dir, 4711, false);
        meeting.Run(races);
        bytes = FileLength(ReplaysPath(dir.path())).value_or(0);
        this->races = static_cast<int>(ReplayRaces(dir.path()).size());
    }
    testing::TempDir dir;
    std::int64_t bytes = 0;
    int races = 0;
};

Meeting& MeetingOf(int races) {
    static Meeting meeting(races);
    return meeting;
}

void BM_ReplayStart(benchmark::State& s) {
    setenv("VERDANO_ASSETS", VERDANO_ASSETS, 0);
    Meeting& meeting = MeetingOf(static_cast<int>(s.range(0)));
    const std::int32_t race = meeting.races / 2;
    for (auto _ : s) {
        const FindReplayResult found = FindReplay(meeting.dir.path(), race);
        if (!found.Record) return s.SkipWithError("no record");
        const RebuiltReplay rebuilt = RebuildReplay(*found.Record);
        if (!rebuilt.Run) return s.SkipWithError("the replay differs");
        benchmark::DoNotOptimize(rebuilt.Run->FrameTotal);
    }
    s.counters["races"] = meeting.races;
    s.counters["bytes_per_race"] = meeting.races ? static_cast<double>(meeting.bytes) / meeting.races : 0;
}
BENCHMARK(BM_ReplayStart)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
