#include "game/end_of_race.h"
#include "game/skip_to_finish.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>

#include "game/main_window.h"
#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "support/fakes.h"
#include "wagering/bets.h"
#include "wagering/pools.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::MixedHorses;
using testing::SetUpField;

struct FakeScreens : PlaybackScreens {
    void RepaintTrack() override { events.push_back("repaint"); }
    void ShowResults() override { events.push_back("results"); }
    std::vector<std::string> events;
};

// One race of a meeting, from the gate to the results: its own game
// directory, a seeded crowd, bets of all four seats and one human owner.
struct Race {
    testing::TempDir dir;
    MeetingState state;
    FakePorts fakes;
    FakeScreens screens;

    Race(std::uint32_t seed, int runners, int furlongs, const std::function<void(MeetingState&)>& owner = {}) {
        state.AppDir = dir.path();
        for (int n = 1; n <= 5; ++n) state.SoundFiles[n] = dir / ("VD00" + std::to_string(n) + ".WAV");
        testing::WriteHorseFile(dir, MixedHorses(runners));
        state.HumanPlayers = 1;
        for (int s = 1; s <= 4; ++s) {
            state.PlayerNames[s] = "Seat " + std::to_string(s);
            state.PlayerCash[s] = 100000;
        }
        SetUpField(state, MixedHorses(runners), furlongs);
        state.RaceId = "RACE00001";
        state.EnteredHorseNo = "000";
        if (owner) owner(state);
        ClockRandom random(seed);
        SeedCrowdMoney(state, random);
        RecordBet(state, 1, 50, 1, 0);
        RecordBet(state, 1, 20, 2, 1);
        RecordBet(state, 2, 10, 3, 2);
        RecordBet(state, 3, 30, 1, 3);
        SetFavouriteEntry(state);
        ComputeFurlongRatings(state, random);
        DisableMainMenus(state);
        PutRaceOnTrack(state, SimulateRace(state, random));
    }

    // Both start ticks, then every frame, as the timers would run them.
    void Watch(int frames = 10000) {
        while (state.View.Timer1Enabled) StartSequenceTick(state, fakes.sound);
        for (int k = 0; k < frames && state.FrameNo < state.FrameTotal; ++k)
            PlaybackTick(state, fakes.ports, screens);
    }
    std::string File(const char* name) const { return dir.ReadFile(name); }
};

// The race as watched through, and the same race skipped at several points.
TEST(SkipToFinish, GivesExactlyWhatWatchingGives) {
    struct Case {
        const char* when;
        int startTicks;  // start signals given before Space
        int frames;      // frames shown before Space
    };
    const Case cases[] = {
        {"at the gate", 0, 0},
        {"after the bugle", 1, 0},
        {"at the break", 2, 0},
        {"mid-race", 2, 90},
        {"one frame from the end", 2, -1},
    };
    struct Meeting { int runners, furlongs; std::uint32_t seed; std::int16_t orders; };
    for (Meeting m : {Meeting{8, 8, 77, 0}, Meeting{12, 6, 4242, 1}, Meeting{5, 8, 9, -1}}) {
        // The single owner's horse of the stable, entered with the jockey's
        // orders and the fee paid: the first runner that earns a purse share.
        std::function<void(MeetingState&)> owner;
        std::unique_ptr<Race> watched;
        for (int entry = 0; entry < m.runners && !watched; ++entry) {
            owner = [entry, m](MeetingState& s) {
                const HorseRecord& horse = s.RaceField[entry];
                s.StableCount = 1;
                s.StableHorses[1] = static_cast<std::int16_t>(std::stoi(horse.Number));
                s.EnteredHorseNo = horse.Number;
                s.EnteredHorseName = horse.Name;
                s.JockeyOrders = m.orders;
                s.EntryFee = 1000;
                s.PlayerCash[1] -= s.EntryFee;
            };
            auto race = std::make_unique<Race>(m.seed, m.runners, m.furlongs, owner);
            race->Watch();
            if (race->state.OwnerPurseWon > 0) watched = std::move(race);
        }
        ASSERT_TRUE(watched) << "no runner of the stable earned a share";
        ASSERT_FALSE(watched->File("RACES.VD").empty());
        // The owner's purse share was paid: its box is among those the race opened.
        bool congratulated = false;
        for (const auto& box : watched->fakes.dialogs.shown) congratulated |= box.text.rfind("Congratulations!", 0) == 0;
        ASSERT_TRUE(congratulated);

        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(m.runners) + " runners, " + c.when);
            Race skipped(m.seed, m.runners, m.furlongs, owner);
            for (int t = 0; t < c.startTicks; ++t) StartSequenceTick(skipped.state, skipped.fakes.sound);
            const int frames = c.frames < 0 ? skipped.state.FrameTotal - 1 : c.frames;
            for (int f = 0; f < frames; ++f) PlaybackTick(skipped.state, skipped.fakes.ports, skipped.screens);
            const auto soundsBefore = skipped.fakes.sound.played;

            ASSERT_TRUE(RaceCanBeSkipped(skipped.state));
            EXPECT_TRUE(SkipToFinish(skipped.state, skipped.fakes.ports, skipped.screens));

            for (const char* file : {"RACES.VD", "HORSES.VD", "RECORDS.VD"})
                EXPECT_EQ(skipped.File(file), watched->File(file)) << file;
            MeetingState state = skipped.state;
            state.AppDir = watched->state.AppDir;
            state.SoundFiles = watched->state.SoundFiles;
            EXPECT_TRUE(state == watched->state);
            EXPECT_EQ(state.PlayerCash, watched->state.PlayerCash);
            EXPECT_EQ(state.BetPayouts, watched->state.BetPayouts);
            EXPECT_EQ(state.CallPositions, watched->state.CallPositions);
            EXPECT_EQ(state.View.BoardNames, watched->state.View.BoardNames);

            // The same boxes in the same order, and the screens as at the end of a watched race.
            ASSERT_EQ(skipped.fakes.dialogs.shown.size(), watched->fakes.dialogs.shown.size());
            for (std::size_t k = 0; k < watched->fakes.dialogs.shown.size(); ++k)
                EXPECT_EQ(skipped.fakes.dialogs.shown[k].text, watched->fakes.dialogs.shown[k].text);
            EXPECT_EQ(skipped.screens.events, watched->screens.events);
            EXPECT_EQ(skipped.screens.events.back(), "results");

            // The skipped part is silent; the finish sounds as it always does.
            const auto& all = watched->fakes.sound.played;
            const auto finish = std::find(all.begin(), all.end(), 5);
            ASSERT_NE(finish, all.end());
            std::vector<int> expected = soundsBefore;
            expected.insert(expected.end(), finish, all.end());
            EXPECT_EQ(skipped.fakes.sound.played, expected);
        }
    }
}

TEST(SkipToFinish, NothingToSkipWithoutARace) {
    Race race(5, 6, 6);
    race.Watch();
    const MeetingState after = race.state;
    const auto sounds = race.fakes.sound.played;
    EXPECT_FALSE(RaceCanBeSkipped(race.state));
    EXPECT_FALSE(SkipToFinish(race.state, race.fakes.ports, race.screens));
    EXPECT_TRUE(race.state == after);
    EXPECT_EQ(race.fakes.sound.played, sounds);

    MeetingState idle;
    EXPECT_FALSE(RaceCanBeSkipped(idle));
}

TEST(SkipToFinish, TheHelpOnPlayingAMeetingNamesTheKey) {
    const char* assets = std::getenv("VERDANO_ASSETS");
    if (!assets) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)";
    std::ifstream in(std::filesystem::path(assets) / "VD.HLP", std::ios::binary);
    const std::string help(std::istreambuf_iterator<char>(in), {});
    const auto topic = help.find("<a name=\"41004\">");
    const auto next = help.find("<a name=\"41016\">");
    ASSERT_NE(topic, std::string::npos);
    ASSERT_NE(next, std::string::npos);
    const std::string playing = help.substr(topic, next - topic);
    EXPECT_NE(playing.find("<b>Space</b>"), std::string::npos);
}

}  // namespace
}  // namespace verdano
