// The end of a race and the results window's OK: the claims are reported
// before the race's point goes into the meeting's bankroll log.
#include "game/end_of_race.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/new_game.h"
#include "platform/numbers.h"
#include "reports/meeting_statistics.h"
#include "stable/stable.h"
#include "support/fakes.h"
#include "support/race_run.h"
#include "support/seeded_random.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"
#include "wagering/results.h"

namespace verdano {
namespace {

using testing::FakeDialogs;
using testing::SeededRandom;
using testing::TempDir;

// The owner enters the first horse that may run, with no orders to the jockey.
class OwnerCard : public RaceCardScreens, public StableScreens {
public:
    OwnerCard(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}
    void ShowStable() override {
        StablePresenter stable(state_, ports_, *this);
        stable.Load();
        for (int row = 0; row < kStableSize; ++row)
            if (stable.View().Rows[row].EntryButton && stable.PressEntry(row)) return;
        stable.PressNone();
    }
    void ShowEntries() override {
        LoadEntries(state_, ports_);
        StartRaceFromEntries(state_, ports_);
    }
    void ShowJockey() override { state_.JockeyOrders = 0; }
    void ShowTopHorses() override {}
    void ShowPastPerformances(int) override {}

private:
    MeetingState& state_;
    Ports& ports_;
};

// The results window as the game shows it: loaded, then closed with OK; or,
// as in a game without windows, never opened at all.
class Results : public PlaybackScreens {
public:
    Results(MeetingState& state, Ports& ports, bool pressOk) : state_(state), ports_(ports), pressOk_(pressOk) {}
    void RepaintTrack() override {}
    void ShowResults() override {
        if (!pressOk_) return;
        ResultsPresenter results(state_, ports_);
        results.Load();
        cashAtOk = state_.PlayerCash[1];
        results.Ok();
    }
    std::int32_t cashAtOk = 0;

private:
    MeetingState& state_;
    Ports& ports_;
    bool pressOk_;
};

TEST(EndOfRace, TheBankrollPointHoldsThePriceOfTheOwnersHorseClaimedAway) {
    for (bool pressOk : {true, false}) {
        SCOPED_TRACE(pressOk ? "the results window's OK" : "no results window");
        TempDir dir;
        const char* assets = std::getenv("VERDANO_ASSETS");
        ASSERT_NE(assets, nullptr);
        std::filesystem::copy_file(std::filesystem::path(assets) / "HORSES.VD", dir / "HORSES.VD");
        MeetingState state;
        FakeDialogs dialogs;
        testing::FakePorts fakes;
        SeededRandom random(7);
        Ports ports{dialogs, fakes.sound, fakes.printer, fakes.help, random};
        testing::SeatRaceDay(state, 1, {RaceClass::Claiming, 6, Surface::Dirt}, dir.path());
        ASSERT_TRUE(DrawStartingStable(state, ports));
        StartMeetingLog(state);
        testing::AcceptSettings settings;
        OwnerCard card(state, ports);
        Results results(state, ports, pressOk);

        bool claimed = false;
        for (int race = 0; race < 20 && !claimed; ++race) {
            NextRace(state, ports, settings, card);
            if (!state.View.Timer1Enabled) continue;
            // A rival claims the owner's entered horse when the race starts.
            const std::int32_t entered = ParseInt(state.EnteredHorseNo);
            for (int i = 0; i < state.FieldSize; ++i) {
                if (entered > 0 && ParseInt(state.RaceField[i].Number) == entered) {
                    state.RaceField[i].ClaimFlag = 2;
                    state.ClaimedPrice = 50000;
                    claimed = true;
                }
            }
            StartSequenceTick(state, ports.sound);
            StartSequenceTick(state, ports.sound);
            const std::int32_t before = state.PlayerCash[1];
            while (!PlaybackTick(state, ports, results)) {
            }
            if (!claimed) continue;
            EXPECT_EQ(state.PlayerCash[1], before + state.OwnerPurseWon + 50000);
            for (int k = 1; k <= 10; ++k) EXPECT_NE(state.StableHorses[k], entered);
        }
        ASSERT_TRUE(claimed) << "the owner never had a horse in a race";
        // The race's point, in the chart and its CSV, is the cash after the claim.
        EXPECT_EQ(state.BankrollLog.back().Cash, state.PlayerCash);
        EXPECT_EQ(state.BankrollLog.back().RaceNumber, ParseInt(state.RaceId.substr(4)));
        const std::string csv = BankrollCsv(state);
        const std::string lastRow = std::to_string(ParseInt(state.RaceId.substr(4))) + "," +
                                    std::to_string(state.PlayerCash[1]) + ",";
        EXPECT_NE(csv.find("\r\n" + lastRow), std::string::npos) << csv;
    }
}

}  // namespace
}  // namespace verdano
