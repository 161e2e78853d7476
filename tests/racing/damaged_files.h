// What the damaged-file tests share: byte surgery on the data files, good
// files to start from, and a whole race played over whatever the files hold.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/end_of_race.h"
#include "game/next_race.h"
#include "game/main_window.h"
#include "game/new_game.h"
#include "game/saved_games.h"
#include "game/settings.h"
#include "horses/horse_record.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "racing/race_fixture.h"
#include "racing/race_history.h"
#include "racing/track_records.h"
#include "support/fakes.h"
#include "support/race_run.h"
#include "support/temp_dir.h"
#include "wagering/entries.h"
#include "wagering/results.h"
#include "wagering/wagering_fixture.h"

namespace verdano::damaged_files {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::FakePorts;
using testing::AcceptSettings;
using testing::MakeHorse;
using testing::RaceSettings;
using testing::ResultsScreens;
using testing::ShownMessage;
using testing::TempDir;
using namespace std::string_literals;

inline constexpr int kHorseLength = static_cast<int>(kHorseRecordLength);
inline constexpr int kRaceLength = static_cast<int>(kRaceRecordLength);

// ---------------------------------------------------------------- helpers

inline std::string Put(std::string bytes, std::size_t at, std::string_view text) {
    if (at < bytes.size())
        bytes.replace(at, std::min(text.size(), bytes.size() - at),
                      text.substr(0, bytes.size() - at));
    return bytes;
}

// Overwrites columns of horse record n (1-based) with text.
inline std::string PutHorse(std::string file, int n, int column, std::string_view text) {
    return Put(std::move(file), static_cast<std::size_t>((n - 1) * kHorseLength + column - 1),
               text);
}

inline std::string RandomBytes(std::mt19937& rng, std::size_t length, bool printable) {
    std::string out(length, '\0');
    for (char& c : out)
        c = static_cast<char>(printable ? std::uniform_int_distribution<int>(' ', 'z')(rng)
                                        : std::uniform_int_distribution<int>(0, 255)(rng));
    return out;
}

// Good bytes with a sprinkling of random ones, cut to length.
inline std::string Mangled(std::mt19937& rng, std::string good, std::size_t length) {
    good.resize(std::min(good.size(), length));
    const std::size_t flips = good.size() / 40 + 1;
    for (std::size_t k = 0; k < flips && !good.empty(); ++k) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(rng);
        good[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    }
    return good;
}

// A stable of n horses, half of them winners, so every race type can fill.
inline std::string GoodHorseFile(int n) {
    std::string bytes;
    for (HorseRecord h : testing::MixedHorses(n)) {
        const int k = std::stoi(h.Number);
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

// A history of `races` races of `starters` runners each, as the races wrote it.
inline std::string GoodHistory(int races, int starters) {
    std::string bytes;
    for (int r = 1; r <= races; ++r)
        for (int k = 1; k <= starters; ++k)
            bytes +=
                testing::HistoryRecord(ZeroPad((r * 5 + k) % 12 + 1, 3), r, r % 3 ? "1M  " : "6f  ",
                                       180 + (r * 7 + k * 3) % 60, k, starters);
    return bytes;
}

inline std::string Describe(const std::vector<ShownMessage>& shown) {
    std::string out;
    for (const ShownMessage& m : shown) out += "\n  [" + m.title + "] " + m.text;
    return out;
}

// ---------------------------------------------------------- a whole race

// The stable enters its first horse; the entries window looks at every
// runner's past performances, bets in a few pools and starts the race.
class BettingCard : public RaceCardScreens {
  public:
    BettingCard(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}
    void ShowStable() override {
        if (state_.StableHorses[1] <= 0) return;
        state_.EnteredHorseNo = ZeroPad(state_.StableHorses[1], 3);
        state_.EntryFee = 500;
        state_.PlayerCash[1] -= 500;
        state_.JockeyOrders = 1;
    }
    void ShowEntries() override {
        EntriesPresenter entries(state_, ports_);
        entries.Load();
        for (int i = 0; i < state_.FieldSize; ++i) {
            entries.SelectRunner(i);
            const auto& lines = entries.View().PastPerformances;
            EXPECT_GE(lines.size(), 1u);
            EXPECT_LE(lines.size(), 25u);
            for (const std::string& line : lines) {
                if (line != kNoPastPerformances) {
                    EXPECT_TRUE(line.size() == 81 && line[0] == '#') << line;
                }
            }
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
};

inline constexpr RaceSettings kSettings[] = {
    {RaceClass::Allowance, 8, Surface::Dirt},
    {RaceClass::Claiming, 6, Surface::Dirt},
    {RaceClass::AllowanceMaiden, 8, Surface::Turf},
    {RaceClass::Stakes, 8, Surface::Dirt},
};

// One game in a directory of its own, its seats ready for Next Race.
struct Meeting {
    Meeting(int humans, RaceSettings settings, std::uint32_t seed) : random(seed) {
        testing::SeatRaceDay(state, humans, settings, dir.path());
    }

    // Next Race and, when a race was computed, its playback to the end.
    // False when a computed race never came to its end.
    bool Run() { return testing::RunNextRace(state, ports, settings, card, results, computed); }

    std::set<int> Starters() const {
        std::set<int> out;
        for (int k = 0; k < state.FieldSize; ++k)
            out.insert(static_cast<int>((state.FieldOffsets[k] - 1) / kHorseLength + 1));
        return out;
    }

    TempDir dir;
    MeetingState state;
    FakePorts fakes;
    ClockRandom random;
    Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
    AcceptSettings settings;
    BettingCard card{state, ports};
    ResultsScreens results{state, ports};
    bool computed = false;
};

inline bool Is(const ShownMessage& m, std::string_view text, std::string_view title) {
    return m.text == text && m.title == title && m.icon == Icon::Exclamation;
}

// The messages a race may end in that are no failure.
inline bool IsRaceAnnouncement(const ShownMessage& m) {
    return m.title == "New Track Record!" || m.text.rfind("Congratulations!", 0) == 0 ||
           m.text.rfind("The Following Horses were Claimed for $", 0) == 0;  // the results window's OK
}

// Only the starters' statistics columns change, and the file keeps its length.
inline void ExpectOnlyStatisticsOfStarters(const std::string& before, const std::string& after,
                                    const std::set<int>& starters) {
    ASSERT_EQ(after.size(), before.size()) << "the horse file changed its length";
    const std::size_t whole = before.size() / kHorseLength * kHorseLength;
    int reported = 0;
    for (std::size_t i = 0; i < before.size() && reported < 5; ++i) {
        if (before[i] == after[i]) continue;
        const int record = static_cast<int>(i / kHorseLength) + 1;
        const int column = static_cast<int>(i % kHorseLength) + 1;
        const bool statistics =
            column == 40 || (column >= 42 && column <= 60) || (column >= 99 && column <= 117);
        if (i >= whole || !starters.count(record) || !statistics) {
            ADD_FAILURE() << "record " << record << " column " << column << " changed";
            ++reported;
        }
    }
}

// Next Race with a horse file of these bytes (nothing: no file), played to
// the end. A single player enters the first horse of the stable, or horse
// `enter` when one is named.
inline void RaceWithHorseFile(const std::optional<std::string>& horses, int humans, RaceSettings settings,
                       std::uint32_t seed, int enter = 0) {
    Meeting m(humans, settings, seed);
    if (horses) m.dir.WriteFile("HORSES.VD", *horses);
    const int count = horses ? static_cast<int>(horses->size() / kHorseLength) : 0;

    if (humans == 1) {
        const bool drawn = DrawStartingStable(m.state, m.ports);
        EXPECT_EQ(drawn, horses.has_value());
        // Only records that can be entered are drawn.
        std::set<int> usable;
        for (int n = 1; n <= std::min(count, kMaxHorses); ++n)
            if (IsUsableHorseRecord(n, std::string_view(*horses).substr(static_cast<std::size_t>((n - 1) * kHorseLength),
                                                                          kHorseRecordLength)))
                usable.insert(n);
        std::set<int> stable;
        for (int k = 1; k <= 10; ++k) {
            const int h = m.state.StableHorses[k];
            if (h == 0) continue;
            EXPECT_TRUE(usable.count(h)) << h;
            EXPECT_TRUE(stable.insert(h).second) << "horse " << h << " drawn twice";
        }
        EXPECT_EQ(static_cast<int>(stable.size()), std::min(static_cast<int>(usable.size()), 4));
        if (enter > 0) m.state.StableHorses[1] = static_cast<std::int16_t>(enter);
    }
    const std::size_t messagesBefore = m.fakes.dialogs.shown.size();

    ASSERT_TRUE(m.Run()) << "the race never ended";
    EXPECT_EQ(FileExists(m.dir / "HORSES.VD"), horses.has_value()) << "HORSES.VD created";

    const std::vector<ShownMessage> shown(
        m.fakes.dialogs.shown.begin() + static_cast<long>(messagesBefore),
        m.fakes.dialogs.shown.end());
    if (!m.computed) {
        // Refused: one message of the race card, and nothing written.
        ASSERT_EQ(shown.size(), 1u) << Describe(shown);
        const ShownMessage& msg = shown[0];
        bool known = Is(msg, "Error Opening the HORSES DATABASE!", "File Read Error") ||
                     (msg.title == "File Read Error" &&
                      msg.text.rfind("There was an error opening HORSES.VD.  ", 0) == 0);
        for (int n = 0; n < kMinimumField; ++n)
            known = known || Is(msg, TooFewHorsesText(settings.type, n), "Verdano");
        EXPECT_TRUE(known) << Describe(shown);
        EXPECT_FALSE(FileExists(m.dir / "RACES.VD"));
        EXPECT_FALSE(FileExists(m.dir / "RECORDS.VD"));
        if (horses) {
            EXPECT_EQ(m.dir.ReadFile("HORSES.VD"), *horses);
        }
        return;
    }

    for (const ShownMessage& msg : shown) EXPECT_TRUE(IsRaceAnnouncement(msg)) << Describe(shown);
    const std::set<int> starters = m.Starters();
    EXPECT_EQ(static_cast<int>(starters.size()), m.state.FieldSize) << "a horse runs twice";
    ExpectOnlyStatisticsOfStarters(*horses, m.dir.ReadFile("HORSES.VD"), starters);
    const std::string after = m.dir.ReadFile("HORSES.VD");
    for (int n : starters) {
        // Each starter's own record now names this race as its last.
        const std::string lastRace =
            after.substr(static_cast<std::size_t>((n - 1) * kHorseLength + 102), 5);
        EXPECT_EQ("RACE" + lastRace, m.state.RaceId) << "record " << n;
    }

    const std::string history = m.dir.ReadFile("RACES.VD");
    ASSERT_EQ(static_cast<int>(history.size()), kRaceLength * m.state.FieldSize);
    for (int p = 0; p < m.state.FieldSize; ++p) {
        const std::string record =
            history.substr(static_cast<std::size_t>(p * kRaceLength), kRaceLength);
        EXPECT_EQ(record.substr(3, 9), m.state.RaceId);
        EXPECT_EQ(record.substr(92), "\r\n");
    }
    EXPECT_TRUE(m.results.shown);
    EXPECT_EQ(static_cast<int>(m.results.view.FinishList.size()), m.state.FieldSize);
    const std::string records = m.dir.ReadFile("RECORDS.VD");
    ASSERT_EQ(records.size(), 90u);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(records.substr(static_cast<std::size_t>(r * 30 + 28), 2), "\r\n");
}

}  // namespace verdano::damaged_files
