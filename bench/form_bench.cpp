// The Form window over a 99,999-race history with its class file: the
// form of a runner in a field of twelve (every start of the horse with its
// figure, its career box and the early order of the field), against the
// reference read of RACES.VD, warm and cold. Goal: at most 50 ms warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/race_classes.h"
#include "racing/race_history.h"
#include "reports/form_view.h"
#include "support/fakes.h"
#include "support/long_history.h"
#include "support/paired.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using bench::Cache;
using bench::HistoryOf;
using bench::kHorses;
using bench::Paired;
using bench::TemplateRace;

struct History {
    explicit History(int races, bench::Writing writing = bench::Writing::Blocks) {
        horses = testing::PlainHorses(kHorses);
        length = bench::WriteLongHistory(dir.path(), horses, races, writing);
        std::string classes = std::string(kClassesHeading) + "\r\n";
        for (int race = 1; race <= races; ++race)
            classes += RaceClassLine({race, static_cast<RaceClass>(race % 4), race % 4 >= 2 ? 50000 : 0,
                                      16000 + race % 4 * 1000}) + "\r\n";
        dir.WriteFile(kClassesFileName, classes);
        bench::SyncToDisk(RaceClassesPath(dir.path()));
    }
    std::filesystem::path Races() const { return RaceHistoryPath(dir.path()); }
    testing::TempDir dir;
    std::vector<HorseRecord> horses;
    std::int64_t length = 0;
};

// range(0) races; range(1) 1 for cold.
void BM_FormView(benchmark::State& s) {
    History& history = HistoryOf<History>(static_cast<int>(s.range(0)));
    MeetingState state = TemplateRace(history.dir.path(), history.horses, 1);
    state.RaceId = RaceIdText(static_cast<std::int32_t>(s.range(0)) + 1);
    testing::FakeDialogs dialogs;
    const int horse = std::stoi(state.RaceField[3].Number);
    std::size_t rows = 0;
    Paired(s, history.Races(), {history.Races(), RaceClassesPath(history.dir.path())},
           s.range(1) == 1 ? Cache::Cold : Cache::Warm, [&] {
               FormPresenter form(state, horse, "HORSE", dialogs);
               form.Load();
               rows = form.View().Races.Rows.size();
           });
    if (!dialogs.shown.empty()) s.SkipWithError("the history could not be read");
    if (rows == 0) s.SkipWithError("the horse has no starts");
    s.counters["starts"] = static_cast<double>(rows);
    s.counters["history_MB"] = static_cast<double>(history.length) / 1e6;
}
BENCHMARK(BM_FormView)->Args({99999, 0})->Args({99999, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace verdano
