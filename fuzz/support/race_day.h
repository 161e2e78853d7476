// One race run through the rules the way the main window runs it, with
// recording fakes for the boxes, sound and printer: Next Race, the stable's
// entry, the entries window (past performances of every runner, a few bets),
// the playback to the last frame and the results window.
#pragma once

#include <string>
#include <string_view>

#include "game/main_window.h"
#include "game/new_game.h"
#include "game/settings.h"
#include "fuzz_support.h"
#include "horses/horse_record.h"
#include "platform/text_format.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "stable/stable.h"
#include "support/fakes.h"
#include "support/race_run.h"
#include "wagering/entries.h"
#include "wagering/results.h"

namespace verdano::fuzzing {

using testing::AcceptSettings;
using testing::RaceSettings;
using testing::ResultsScreens;

// The stable window's other windows: the jockey is told to rate his horse.
class QuietStableScreens : public StableScreens {
public:
    explicit QuietStableScreens(MeetingState& state) : state_(state) {}
    void ShowJockey() override { state_.JockeyOrders = 1; }
    void ShowTopHorses() override {}
    void ShowPastPerformances(int) override {}

private:
    MeetingState& state_;
};

class BettingCard : public RaceCardScreens {
public:
    BettingCard(MeetingState& state, Ports& ports, testing::FakeDialogs& dialogs)
        : state_(state), ports_(ports), dialogs_(dialogs) {}
    // The owner looks at every horse's record, has one appraised, asks the
    // net worth, sells the last horse when the stable is full and enters
    // the first that may run.
    void ShowStable() override {
        QuietStableScreens screens(state_);
        StablePresenter stable(state_, ports_, screens);
        stable.Load();
        for (int row = 0; row < kStableSize; ++row) stable.ClickRow(row);
        stable.PressAppraisal();
        stable.ClickRow(0);
        stable.PressNetWorth();
        if (state_.StableCount >= 4) {
            dialogs_.answers = {Answer::Ok, Answer::Yes};  // the hint, then yes, sell
            stable.PressAuction();
            stable.ClickRow(state_.StableCount - 1);
        }
        for (int row = 0; row < kStableSize; ++row)
            if (stable.View().Rows[row].EntryButton && stable.PressEntry(row)) return;
        stable.PressNone();
    }
    void ShowEntries() override {
        EntriesPresenter entries(state_, ports_);
        entries.Load();
        for (int i = 0; i < state_.FieldSize; ++i) {
            entries.SelectRunner(i);
            const auto& lines = entries.View().PastPerformances;
            FUZZ_CHECK(!lines.empty() && lines.size() <= 25);
        }
        for (int k = 0; k < 6; ++k) {
            entries.PressBetButton(k % state_.FieldSize);
            entries.EnterAmount("20");
            entries.PressArrow(1);
        }
        entries.StartRace();
    }

private:
    MeetingState& state_;
    Ports& ports_;
    testing::FakeDialogs& dialogs_;
};

inline constexpr RaceSettings kRaceSettings[] = {
    {RaceClass::Allowance, 8, Surface::Dirt},
    {RaceClass::Claiming, 6, Surface::Dirt},
    {RaceClass::AllowanceMaiden, 8, Surface::Turf},
    {RaceClass::Stakes, 8, Surface::Dirt},
    {RaceClass::ClaimingMaiden, 6, Surface::Turf},
};

// One game in the scratch directory (or the one given), its seats ready
// for Next Race.
struct RaceDay {
    RaceDay(int humans, RaceSettings settings, std::uint32_t seed,
            const std::filesystem::path& dir = ScratchDir::Get().path())
        : random(seed) {
        testing::SeatRaceDay(state, humans, settings, dir);
    }

    // Next Race and, when a race was computed, its playback to the end.
    // False when a computed race never came to its end.
    bool Run() {
        return testing::RunNextRace(state, ports, settingsScreens, card, results, computed);
    }

    MeetingState state;
    testing::FakePorts fakes;
    SeededRandom random;
    Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
    AcceptSettings settingsScreens;
    BettingCard card{state, ports, fakes.dialogs};
    ResultsScreens results{state, ports};
    bool computed = false;
};

// A horse file of n sound horses, half of them winners, so every race type fills.
inline std::string GoodHorseFile(int n) {
    std::string bytes;
    for (int k = 1; k <= n; ++k) {
        HorseRecord h;
        h.Number = ZeroPad(k, 3);
        h.Name = FixedLeft("Runner " + std::to_string(k), 25);
        h.Abbrev = FixedLeft("Run " + std::to_string(k), 11);
        h.Colour = k % 3 == 0 ? "G" : k % 3 == 1 ? "B" : "R";
        h.Consistency = static_cast<std::int16_t>(6 + k % 5);
        h.DirtFactor = 10;
        h.TurfFactor = 10;
        h.Rating6f = 0;
        for (int j = 1; j <= 6; ++j) h.Rating6f += (h.Furlong6f[j] = static_cast<std::int16_t>(8 + (k * 3 + j) % 9));
        h.Rating8f = 0;
        for (int j = 1; j <= 8; ++j) h.Rating8f += (h.Furlong8f[j] = static_cast<std::int16_t>(8 + (k * 5 + j) % 9));
        if (k % 2 == 0) {
            h.Firsts = 3;
            h.Starts = 10;
            h.Earnings = 60000;
            h.LastRaceNo = k;
            h.LastFinish8f = "02/09";
        }
        bytes += FormatHorseRecord(h);
    }
    return bytes;
}

}  // namespace verdano::fuzzing
