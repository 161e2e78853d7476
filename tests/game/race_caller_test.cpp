#include "game/race_caller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/end_of_race.h"
#include "game/main_window.h"
#include "game/settings.h"
#include "game/skip_to_finish.h"
#include "racing/race_fixture.h"
#include "platform/text_format.h"
#include "racing/simulation.h"
#include "support/fakes.h"
#include "wagering/bets.h"
#include "wagering/pools.h"

namespace verdano {
namespace {

// The voice as a log: each line with the frame it began at and the frame a
// later line or a stop cut it at (0 while it ran to its end).
struct FakeVoice : Speech {
    struct Line {
        std::string text;
        int said = 0;
        int cut = 0;
    };
    explicit FakeVoice(const MeetingState& state) : state_(state) {}
    void Say(const std::string& text) override {
        Stop();
        lines.push_back({text, state_.FrameNo, 0});
        speaking = true;
    }
    void Stop() override {
        if (speaking && !lines.empty()) lines.back().cut = state_.FrameNo;
        speaking = false;
    }
    std::vector<Line> lines;
    bool speaking = false;

private:
    const MeetingState& state_;
};

struct CallerScreens : PlaybackScreens {
    explicit CallerScreens(RaceListener& listener) : listener_(listener) {}
    void RepaintTrack() override {}
    void ShowResults() override { ++results; }
    RaceListener* Listener() override { return &listener_; }
    int results = 0;

private:
    RaceListener& listener_;
};

// One seeded race with bets in the pools, called at a level and speed.
struct CalledRace {
    testing::TempDir dir;
    MeetingState state;
    testing::FakePorts fakes;
    FakeVoice voice{state};
    RaceCaller caller{voice};
    CallerScreens screens{caller};

    CalledRace(std::uint32_t seed, int runners, int furlongs, CallerLevel level, int speed = 1) {
        state.AppDir = dir.path();
        testing::WriteHorseFile(dir, testing::MixedHorses(runners));
        state.HumanPlayers = 2;
        for (int s = 1; s <= 4; ++s) {
            state.PlayerNames[s] = "Seat " + std::to_string(s);
            state.PlayerCash[s] = 100000;
        }
        testing::SetUpField(state, testing::MixedHorses(runners), furlongs);
        state.RaceId = "RACE00007";
        state.EnteredHorseNo = "000";
        SelectSpeed(state, speed);
        ClockRandom random(seed);
        SeedCrowdMoney(state, random);
        RecordBet(state, 1, 50, 1, 0);
        SetFavouriteEntry(state);
        ComputeFurlongRatings(state, random);
        DisableMainMenus(state);
        PutRaceOnTrack(state, SimulateRace(state, random));
        caller.SetSettings({level, CallRoute::ScreenReader, false, true});
    }
    void Watch(int frames = 100000) {
        while (state.View.Timer1Enabled) StartSequenceTick(state, fakes.sound);
        for (int k = 0; k < frames && state.FrameNo < state.FrameTotal; ++k) PlaybackTick(state, fakes.ports, screens);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& line : voice.lines) out.push_back(line.text);
        return out;
    }
};

// With Racing Luck the caller tells a slow break at the first pole and a
// wide trip as the field leaves the far turn, when the time allows; a race
// that showed neither is called as before.
TEST(RaceCaller, TellsASlowBreakAndAWideTrip) {
    struct Case {
        int furlongs;
        int entry;
        std::uint8_t trip;
        int pole;  // where it is told
        const char* words;
    };
    for (const Case c : {Case{6, 2, kTripSlowBreak, 1, " broke slowly."}, Case{8, 4, kTripSlowBreak, 1, " broke slowly."},
                         Case{6, 3, kTripWide, 4, " went wide on the turn."},
                         Case{8, 1, kTripWide, 6, " went wide on the turn."}}) {
        CalledRace race(5, 8, c.furlongs, CallerLevel::Leaders);
        race.Watch();
        const std::string plain = PoleCall(race.state, c.pole, CallerLevel::EveryCall, 30.0);
        race.state.Trip[c.entry] = c.trip;
        const std::string name = Trim(race.state.RaceField[c.entry].Name);
        const std::string told = PoleCall(race.state, c.pole, CallerLevel::EveryCall, 30.0);
        EXPECT_EQ(told, plain + " " + name + c.words) << c.furlongs << " furlongs, pole " << c.pole;
        // Told at its pole only, and left out when the time is too short.
        for (int pole = 1; pole < c.furlongs; ++pole)
            if (pole != c.pole) {
                EXPECT_EQ(TripRemark(race.state, pole), "") << pole;
            }
        const std::string hurried = PoleCall(race.state, c.pole, CallerLevel::EveryCall, 1.0);
        EXPECT_EQ(hurried.find(c.words), std::string::npos) << hurried;
        // A boxed-in or tired horse is the chart's to tell, not the caller's.
        race.state.Trip[c.entry] = kTripBoxedIn | kTripGaveWay;
        EXPECT_EQ(PoleCall(race.state, c.pole, CallerLevel::EveryCall, 30.0), plain);
    }
}

TEST(RaceCaller, MarginsInACallersWords) {
    const std::pair<const char*, const char*> cases[] = {
        {" 0.03", "a nose"},         {" 0.1", "a head"},  {" 0.2", "a neck"},
        {" 0.5", "half a length"},   {" 1", "a length"},  {" 1.25", "a length and a quarter"},
        {" 1.75", "a length and three-quarters"},         {" 2.5", "two and a half lengths"},
        {" 12.4", "twelve lengths"}, {" 31", "31 lengths"},
    };
    for (const auto& [lengths, words] : cases) EXPECT_EQ(MarginWords(lengths), words) << lengths;
    EXPECT_EQ(PoleWords(2), "The quarter");
    EXPECT_EQ(PoleWords(5), "Five furlongs");
    EXPECT_EQ(WordCount("The quarter: Hickory Compass by a neck, Blue Star."), 9);
}

// Every call is made at the frame of its pole, fits the time to the next
// pole, and the race ends with the order and the prices.
TEST(RaceCaller, CallsEachPoleAtItsFrameAndFitsTheTimeToTheNext) {
    for (int furlongs : {6, 8})
        for (int speed : {0, 1, 2}) {
            CalledRace race(20270102u + static_cast<unsigned>(furlongs * 3 + speed), 10, furlongs,
                            CallerLevel::EveryCall, speed);
            race.Watch();
            const auto& lines = race.voice.lines;
            ASSERT_GE(lines.size(), static_cast<std::size_t>(furlongs + 2));
            EXPECT_EQ(lines.front().text, "They're off!");
            EXPECT_EQ(lines.front().said, 1);
            for (int k = 1; k < furlongs; ++k) {
                const auto& call = lines[static_cast<std::size_t>(k)];
                // Said at the frame the board posts the call: no lag behind the pole.
                EXPECT_EQ(call.said, race.state.CallFrame[k]) << furlongs << "f pole " << k;
                const double seconds = FramesToNextPole(race.state, k) * race.state.View.Timer2Interval / 1000.0;
                const bool fits = WordCount(call.text) <= seconds * kWordsPerSecond;
                EXPECT_TRUE(fits || call.text.ends_with(" leads.")) << call.text;
            }
            const auto& wire = lines[static_cast<std::size_t>(furlongs)];
            EXPECT_EQ(wire.said, race.state.FinishFrame);
            const std::string& results = lines.back().text;
            EXPECT_TRUE(results.starts_with("The official order: " +
                                            std::to_string(race.state.RunningOrder[0] + 1) + ", "))
                << results;
            EXPECT_NE(results.find(" pays $"), std::string::npos) << results;
            EXPECT_EQ(lines.back().said, race.state.FrameTotal);
            EXPECT_EQ(race.screens.results, 1);
        }
}

TEST(RaceCaller, SaysLessWhenTheRaceRunsFaster) {
    auto words = [](int speed) {
        CalledRace race(99, 12, 8, CallerLevel::EveryCall, speed);
        race.Watch();
        int total = 0;
        for (int k = 1; k < 8; ++k) total += WordCount(race.voice.lines[static_cast<std::size_t>(k)].text);
        return total;
    };
    const int slow = words(2), fast = words(0);
    EXPECT_LT(fast, slow);
}

TEST(RaceCaller, LevelsAndWhereTheCallsGo) {
    {
        CalledRace race(5, 8, 6, CallerLevel::Off);
        race.Watch();
        EXPECT_TRUE(race.voice.lines.empty());
    }
    {
        CalledRace race(5, 8, 6, CallerLevel::FinishOnly);
        race.Watch();
        ASSERT_EQ(race.voice.lines.size(), 2u);  // the wire, then the order and prices
        EXPECT_EQ(race.voice.lines[0].said, race.state.FinishFrame);
    }
    {
        CalledRace race(5, 8, 6, CallerLevel::Leaders);
        race.Watch();
        ASSERT_EQ(race.voice.lines.size(), 8u);  // off, five poles, wire, results
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(race.voice.lines[static_cast<std::size_t>(k)].text.find(':'), std::string::npos);
    }
    // A screen reader running: by default it alone hears the calls, never twice.
    MeetingState quiet;
    FakeVoice voice(quiet);
    RaceCaller caller(voice);
    caller.SetSettings({CallerLevel::EveryCall, CallRoute::ScreenReader, true, true});
    EXPECT_FALSE(caller.Speaks());
    EXPECT_TRUE(caller.ScreenReaderHearsCalls());
    caller.SetSettings({CallerLevel::EveryCall, CallRoute::GameVoice, true, true});
    EXPECT_TRUE(caller.Speaks());
    EXPECT_FALSE(caller.ScreenReaderHearsCalls());
    caller.SetSettings({CallerLevel::EveryCall, CallRoute::Both, true, true});
    EXPECT_TRUE(caller.Speaks());
    EXPECT_TRUE(caller.ScreenReaderHearsCalls());
    // No voice on the machine: the caller is silent and the screen reader keeps the calls.
    caller.SetSettings({CallerLevel::EveryCall, CallRoute::GameVoice, true, false});
    EXPECT_FALSE(caller.Speaks());
    EXPECT_TRUE(caller.ScreenReaderHearsCalls());
}

TEST(RaceCaller, ASkipSpeaksOnlyTheFinish) {
    CalledRace race(11, 10, 8, CallerLevel::EveryCall);
    race.Watch(60);
    const std::size_t before = race.voice.lines.size();
    ASSERT_GE(before, 2u);
    ASSERT_TRUE(SkipToFinish(race.state, race.fakes.ports, race.screens));
    // What was being said stops at the skip; then only the order and the prices.
    EXPECT_EQ(race.voice.lines[before - 1].cut, 60);
    ASSERT_EQ(race.voice.lines.size(), before + 1);
    EXPECT_TRUE(race.voice.lines.back().text.starts_with("The official order: "));
}

TEST(RaceCaller, AnotherRaceStartsAfresh) {
    CalledRace race(3, 8, 6, CallerLevel::Leaders);
    race.Watch();
    const auto first = race.Texts();
    // The same race again under a new number is called again whole.
    race.state.RaceId = "RACE00008";
    race.state.FrameNo = 0;
    for (int k = 1; k <= 8; ++k) race.state.CallMade[k] = 0;
    race.voice.lines.clear();
    for (int f = 1; f <= race.state.FrameTotal; ++f) {
        race.state.FrameNo = static_cast<std::int16_t>(f);
        race.caller.FrameShown(race.state);
    }
    EXPECT_EQ(race.voice.lines.front().text, "They're off!");
}

}  // namespace
}  // namespace verdano
