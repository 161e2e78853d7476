// The two crowds of the tote: with the Sharp Public off a seeded meeting is
// byte for byte the one captured before the sharp crowd existed; with it on
// the pools follow the chances the game's own race model gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <regex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/numbers.h"

#include "racing/race_fixture.h"
#include "game/race_result.h"
#include "racing/race_history.h"
#include "racing/simulation.h"
#include "reports/meeting_statistics.h"
#include "seeded_meeting.h"
#include "wagering/computer_bettors.h"
#include "wagering/odds.h"
#include "wagering/pools.h"
#include "wagering/results.h"
#include "wagering/sharp_public.h"

namespace verdano {
namespace {

using testing::Fnv;
using testing::SeededMeeting;
using testing::TempDir;

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

std::string FileDigest(const TempDir& dir, const char* name) {
    const std::string bytes = dir.ReadFile(name);
    char line[96];
    std::snprintf(line, sizeof line, "%s %zu bytes %016llx\n", name, bytes.size(),
                  static_cast<unsigned long long>(Fnv(bytes.data(), bytes.size())));
    return line;
}

TEST(ClassicCrowd, SeededMeetingMatchesTheFilesCapturedBefore) {
    if (testing::StockHorseFile().empty()) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)";
    TempDir dir;
    SeededMeeting meeting(dir, 20261220, false);
    std::string digest = meeting.Run(15);
    digest += FileDigest(dir, "HORSES.VD");
    digest += FileDigest(dir, "RACES.VD");
    digest += FileDigest(dir, "RECORDS.VD");

    if (std::getenv("VERDANO_CAPTURE_GOLDEN")) {
        TempDir::WriteTo(kGolden / "classic_meeting.txt", digest);
        TempDir::WriteTo(kGolden / "classic_meeting_RACES.VD", dir.ReadFile("RACES.VD"));
        TempDir::WriteTo(kGolden / "classic_meeting_RECORDS.VD", dir.ReadFile("RECORDS.VD"));
        GTEST_SKIP() << "captured into " << kGolden;
    }
    EXPECT_EQ(digest, TempDir::ReadFrom(kGolden / "classic_meeting.txt"));
    // The history and the records whole, so a difference shows where it is.
    EXPECT_EQ(dir.ReadFile("RACES.VD"), TempDir::ReadFrom(kGolden / "classic_meeting_RACES.VD"));
    EXPECT_EQ(dir.ReadFile("RECORDS.VD"), TempDir::ReadFrom(kGolden / "classic_meeting_RECORDS.VD"));
}

TEST(SharpPublic, ASeededMeetingRepeatsAndTheCrowdTakesOneDrawOfTheGame) {
    if (testing::StockHorseFile().empty()) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)";
    TempDir first, second;
    SeededMeeting a(first, 77, true), b(second, 77, true);
    const std::string digest = a.Run(4);
    EXPECT_EQ(digest, b.Run(4));
    EXPECT_TRUE(a.seededPools == b.seededPools);
    EXPECT_EQ(first.ReadFile("RACES.VD"), second.ReadFile("RACES.VD"));
    // The sharp line differs from the classic crowd's for the same seed.
    TempDir third;
    SeededMeeting classic(third, 77, false);
    EXPECT_NE(digest, classic.Run(4));
}

// The Sharp Public's favourite often holds more than the net win pool: it
// closes at the tote's least odds, 0.05, never below nothing. Every closing
// odds the history keeps has the ##0.00 form, the results' finish list shows
// them as kept, and the statistics count such a favourite odds-on at 0.05.
TEST(SharpPublic, HeavyFavouritesCloseAtTheLeastOddsEverywhere) {
    if (testing::StockHorseFile().empty()) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)";
    TempDir dir;
    SeededMeeting meeting(dir, 77, true);
    const std::regex form(R"( *\*?\d{1,4}\.\d{2})");
    auto atTheLeast = [](const std::string& odds) { return odds == "   0.05" || odds == "  *0.05"; };
    auto anyAtTheLeast = [&](const std::string& block) {
        for (std::size_t at = 0; at < block.size(); at += kRaceRecordLength)
            if (atTheLeast(block.substr(at + 80, 7))) return true;
        return false;
    };
    // Race after race until one closes with a runner at the least odds.
    std::string block;
    for (int race = 0; race < 12 && !anyAtTheLeast(block); ++race) {
        meeting.Run(1);
        const std::string history = dir.ReadFile("RACES.VD");
        const std::size_t length = kRaceRecordLength * static_cast<std::size_t>(meeting.state.FieldSize);
        ASSERT_GE(history.size(), length);
        block = history.substr(history.size() - length);
    }
    const std::string history = dir.ReadFile("RACES.VD");
    for (std::size_t at = 0; at < history.size(); at += kRaceRecordLength) {
        const std::string odds = history.substr(at + 80, 7);
        ASSERT_TRUE(std::regex_match(odds, form)) << "\"" << odds << "\" at byte " << at;
        EXPECT_GE(ParseNumber(odds.substr(odds.find_first_of("0123456789"))), 0.05) << odds;
    }
    ASSERT_TRUE(anyAtTheLeast(block)) << "no runner closed at the least odds";

    testing::FakeDialogs dialogs;
    ResultsView view;
    ListFinishers(meeting.state, dialogs, view);
    ASSERT_EQ(view.FinishList.size(), static_cast<std::size_t>(meeting.state.FieldSize));
    int shown = 0;
    for (std::size_t p = 0; p < view.FinishList.size(); ++p) {
        const std::string odds = view.FinishList[p].substr(view.FinishList[p].size() - 7);
        EXPECT_EQ(odds, block.substr(p * kRaceRecordLength + 80, 7));
        shown += atTheLeast(odds);
    }
    EXPECT_GT(shown, 0);

    const OddsAgainstResults statistics = ReadOddsAgainstResults(dir.path());
    EXPECT_EQ(statistics.Skipped, 0);
    EXPECT_GT(statistics.Bands[0].Starters, 0);
    for (const OddsBandFigures& band : statistics.Bands) EXPECT_LE(band.ImpliedRate(), 1 / 1.05 + 1e-12);
}

// The sharp line of a seeded meeting as the game gave it before the race
// model became a function: any change in what the model or the pools
// compute shows here, race by race and cell by cell.
TEST(SharpPublic, SeededMeetingMatchesThePoolsCapturedBefore) {
    if (testing::StockHorseFile().empty()) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)";
    TempDir dir;
    SeededMeeting meeting(dir, 20270102, true);
    std::string digest = meeting.Run(6);
    digest += FileDigest(dir, "RACES.VD");
    const std::string pools = meeting.seededPoolText;
    if (std::getenv("VERDANO_CAPTURE_GOLDEN")) {
        TempDir::WriteTo(kGolden / "sharp_meeting.txt", digest);
        TempDir::WriteTo(kGolden / "sharp_meeting_pools.txt", pools);
        GTEST_SKIP() << "captured into " << kGolden;
    }
    EXPECT_EQ(digest, TempDir::ReadFrom(kGolden / "sharp_meeting.txt"));
    EXPECT_EQ(pools, TempDir::ReadFrom(kGolden / "sharp_meeting_pools.txt"));
}

// A field as the race card leaves it: drawn, phases set, furlong ratings fixed.
struct SharpField {
    explicit SharpField(int size, int furlongs = 8, int humans = 1) {
        auto horses = testing::MixedHorses(size);
        testing::SetUpField(*state, horses, furlongs);
        state->HumanPlayers = static_cast<std::int16_t>(humans);
        ClockRandom random(static_cast<std::uint32_t>(size * 31 + furlongs));
        ComputeFurlongRatings(*state, random);
    }
    std::unique_ptr<MeetingState> state = std::make_unique<MeetingState>();
};

void ExpectSameCounts(const SharpChances& a, const SharpChances& b, const std::string& what) {
    EXPECT_EQ(a.Races, b.Races) << what;
    EXPECT_EQ(a.Firsts, b.Firsts) << what;
    EXPECT_EQ(a.Seconds, b.Seconds) << what;
    EXPECT_EQ(a.Thirds, b.Thirds) << what;
    EXPECT_TRUE(a.Orders == b.Orders) << what;
}

// The lean runs count every first, second, third and winner-second order
// exactly as the whole race model and the official order do.
TEST(SharpPublic, TheLeanRunsCountAsTheWholeModelDoes) {
    struct Case {
        int size, furlongs;
        std::uint32_t seed;
    };
    for (const bool luck : {false, true})
    for (const Case c : {Case{5, 6, 1}, Case{8, 8, 2}, Case{12, 8, 3}, Case{12, 6, 4}, Case{7, 8, 5}}) {
        SharpField field(c.size, c.furlongs);
        field.state->RacingLuck = luck;
        SharpRunOptions full;
        full.Races = 400;
        full.Model = SharpModel::Full;
        SharpRunOptions lean = full;
        lean.Model = SharpModel::Lean;
        const SharpChances wanted = EstimateSharpChances(*field.state, c.seed, full);
        ASSERT_EQ(wanted.Races, 400);
        ExpectSameCounts(EstimateSharpChances(*field.state, c.seed, lean), wanted,
                         "field " + std::to_string(c.size) + " over " + std::to_string(c.furlongs) +
                             (luck ? " with racing luck" : ""));
    }
}

// A system with no thread to spare: each worker that cannot start runs on
// the caller, and the line is the same, whichever workers fail.
TEST(SharpPublic, WorkersThatCannotStartRunOnTheCallerWithTheSameLine) {
    SharpField field(10);
    const auto seeded = [&](const SharpRunOptions& options) {
        MeetingState state = *field.state;
        testing::SeededRandom game(41);
        SeedSharpMoney(state, game, options);
        return state.PoolAmounts;
    };
    const auto wanted = seeded({});
    const SharpChances wantedChances = EstimateSharpChances(*field.state, 9);
    for (const std::vector<int>& failing : {std::vector<int>{0, 1, 2, 3}, {1, 3}, {0}}) {
        int starts = 0;
        SharpRunOptions options;
        options.StartThread = [&](std::function<void()> work) {
            const int w = starts++;
            if (std::find(failing.begin(), failing.end(), w) != failing.end())
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(work));
        };
        EXPECT_TRUE(seeded(options) == wanted) << failing.size() << " failing";
        EXPECT_EQ(starts, kSharpWorkers);
        ExpectSameCounts(EstimateSharpChances(*field.state, 9, options), wantedChances, "chances");
    }
}

// Any other failure to start a worker leaves the crowd as an error, after
// the workers already running have finished, never with a thread left
// running to end the game.
TEST(SharpPublic, AWorkerThatFailsOtherwiseLeavesNoThreadRunning) {
    SharpField field(8);
    int starts = 0;
    SharpRunOptions options;
    options.StartThread = [&](std::function<void()> work) {
        if (starts++ == 2) throw std::bad_alloc();
        return std::thread(std::move(work));
    };
    EXPECT_THROW(EstimateSharpChances(*field.state, 3, options), std::bad_alloc);
    EXPECT_EQ(starts, 3);
}

TEST(SharpPublic, LoadingTheEntriesDrawsOnceFromTheGamesGenerator) {
    SharpField field(9);
    testing::FakePorts fake;
    fake.random.values = {0.25f};
    fake.random.strict = true;  // a second draw throws
    field.state->HumanPlayers = 4;  // no computer bet at the window's load
    field.state->SharpPublic = true;
    LoadEntries(*field.state, fake.ports);
    EXPECT_EQ(fake.random.draws, 1);
    EXPECT_GT(field.state->WinPool, 0);
}

TEST(SharpPublic, ARunnerFarTheBestGetsByFarTheMostWinMoney) {
    auto state = std::make_unique<MeetingState>();
    std::vector<HorseRecord> horses = testing::PlainHorses(8);
    for (int j = 1; j <= 8; ++j) horses[5].Furlong8f[j] = 15;  // three points a furlong better
    testing::SetUpField(*state, horses, 8);
    state->HumanPlayers = 1;
    ClockRandom random(3);
    ComputeFurlongRatings(*state, random);
    SeedSharpMoney(*state, random);
    double others = 0;
    for (int i = 0; i < 8; ++i)
        if (i != 5) {
            others += state->PoolAmounts(i, 1);
            EXPECT_GT(state->PoolAmounts(5, 1), 10 * state->PoolAmounts(i, 1)) << i;
        }
    EXPECT_GT(state->PoolAmounts(5, 1), 2 * others);
    SetFavouriteEntry(*state);
    EXPECT_EQ(state->FavouriteEntry, 5);
}

// Every cell at its pool's minimum or more, the pair cells mirrored, the
// runner with itself empty; with the computer players' biggest win bets
// still to come, the closing odds fit RACES.VD and the $2 prices their
// fields; and each pool holds about what the classic crowd puts in.
TEST(SharpPublic, EveryCellKeepsItsMinimumAndEveryFigureItsField) {
    struct Case {
        int size, furlongs;
        std::uint32_t seed;
    };
    for (const Case c : {Case{5, 6, 1}, Case{8, 8, 2}, Case{12, 8, 3}, Case{12, 6, 4}}) {
        SharpField field(c.size, c.furlongs);
        MeetingState& state = *field.state;
        SharpRandom classicDraws(c.seed, 0);
        const PoolMoney money = ClassicCrowdMoney(state, classicDraws);
        SeedPoolsFromChances(state, EstimateSharpChances(state, c.seed), money);
        const SharpMinimums least = SharpMinimumsFor(state, money);
        const int f = c.size;
        PoolMoney seeded{};
        for (int r = 0; r < f; ++r)
            for (int col = 1; col <= PoolColumnCount(f); ++col) {
                const auto pool = static_cast<std::size_t>(PoolOfColumn(col, f));
                const bool self = col == r + 4 || col == f + r + 4;
                const std::int32_t cell = state.PoolAmounts(r, col);
                if (self) {
                    EXPECT_EQ(cell, 0) << r << "," << col;
                    continue;
                }
                EXPECT_GE(cell, least.Cell[pool]) << "size " << f << " cell " << r << "," << col;
                EXPECT_GE(cell, 1);
                seeded[pool] += pool == 3 ? cell / 2.0 : cell;
                if (pool == 3) {
                    EXPECT_EQ(cell, state.PoolAmounts(col - 4, r + 4));
                }
            }
        for (std::size_t p = 0; p < 5; ++p) {
            EXPECT_GE(seeded[p], money[p] * 0.97) << "pool " << p;
            EXPECT_LE(seeded[p], money[p] * 1.10) << "pool " << p;
        }

        ComputePoolTotals(state);
        for (int r = 0; r < f; ++r)
            for (int col = 4; col <= PoolColumnCount(f); ++col) {
                const std::string figure = PoolFigure(state, col, r);
                if (figure != " --- ") {
                    EXPECT_LE(ParseNumber(figure), 9999.99) << r << "," << col;
                }
            }
        // The largest win bets the computer seats make, all on one runner.
        state.PlayerCash[2] = state.PlayerCash[3] = state.PlayerCash[4] = 10'000'000;
        state.PoolAmounts(0, 1) += 5000 + 500 + 500;
        ComputePoolTotals(state);
        state.FavouriteEntry = 0;
        for (int r = 1; r < f; ++r) {
            EXPECT_LE(WinOddsRatio(state, r), 999.99f) << "size " << f << " runner " << r;
            EXPECT_EQ(ClosingOddsText(state, r).size(), 7u);
        }
    }
}

// The figure a cell of `c` dollars gives in the worst pool the seeding can
// make around it: every other cell of the pool a dollar up for rounding and
// raised to c as well, and for the win pool the computer seats' biggest win
// bets on another runner. Worked out by the board's and the results
// window's own code: the win odds to one, or the $2 price of the ticket.
double WorstFigure(const MeetingState& race, const PoolMoney& money, int pool, std::int32_t c) {
    MeetingState state = race;
    const int f = state.FieldSize;
    const int pairs = f * (f - 1) / 2;
    const int cells = pool <= 2 ? f : pool == 3 ? pairs : 2 * pairs;
    double extra = 0;
    if (pool == 0) {
        if (state.HumanPlayers < 4) extra += 5000;
        if (state.HumanPlayers < 3) extra += 500;
        if (state.HumanPlayers < 2) extra += 500;
    }
    const auto total = static_cast<std::int32_t>(std::ceil(money[static_cast<std::size_t>(pool)] + extra +
                                                           cells * (static_cast<double>(c) + 1)));
    state.RaceId = "RACE00001";
    state.PoolAmounts.Fill(0);
    state.View.BoardNumbers.Fill("");
    for (int i = 0; i < 12; ++i) state.RunningOrder[i] = static_cast<std::int16_t>(i);
    auto& cell = state.PoolAmounts;
    // Runners 1, 2 and 3 finish in that order; the rest of the money is on 4 and 5.
    switch (pool) {
        case 0:
            cell(0, 1) = c;
            cell(3, 1) = total - c;
            break;
        case 1:
        case 2: {
            const int placed = pool == 1 ? 2 : 3;
            for (int k = 0; k < placed; ++k) cell(k, pool + 1) = c;
            cell(3, pool + 1) = total - placed * c;
            break;
        }
        case 3:
            cell(1, 4) = cell(0, 5) = c;
            cell(4, 7) = cell(3, 8) = total - c;
            break;
        case 4:
            cell(1, f + 4) = c;
            cell(4, f + 7) = total - c;
            break;
    }
    ComputePoolTotals(state);
    if (pool == 0) return WinOddsRatio(state, 0);
    const ResultsView view = ResultsPrices(state);
    const std::string& text = pool == 1 ? view.Prices[1] : pool == 2 ? view.Prices[2]
                            : pool == 3 ? view.QuinellaLine : view.ExactaLine;
    std::string digits = text.substr(text.find_last_of(" $") + 1);
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    EXPECT_GT(ParseNumber(digits), 2.0) << text;
    return ParseNumber(digits);
}

// The least cell of each pool is the least that keeps its figure within its
// field in the worst pool around it: the closing odds at most 999.99, as
// RACES.VD holds them, and the $2 prices at most 9,999.99. A dollar less
// and the figure leaves its field, unless the least is the $1 floor.
TEST(SharpPublic, EachLeastCellIsTheLeastThatKeepsItsFigureInItsField) {
    struct Case {
        int size, furlongs, humans;
    };
    for (const Case c : {Case{5, 6, 1}, Case{8, 8, 2}, Case{12, 8, 1}, Case{12, 6, 4}}) {
        SharpField field(c.size, c.furlongs, c.humans);
        SharpRandom classicDraws(static_cast<std::uint32_t>(c.size), 0);
        const PoolMoney money = ClassicCrowdMoney(*field.state, classicDraws);
        const SharpMinimums least = SharpMinimumsFor(*field.state, money);
        for (int pool = 0; pool < 5; ++pool) {
            const std::int32_t l = least.Cell[static_cast<std::size_t>(pool)];
            const double limit = pool == 0 ? 999.99 : 9999.99;
            const std::string what = "field " + std::to_string(c.size) + " seats " + std::to_string(c.humans) +
                                     " pool " + std::to_string(pool) + " least " + std::to_string(l);
            ASSERT_GE(l, 1) << what;
            EXPECT_LE(WorstFigure(*field.state, money, pool, l), limit) << what;
            if (l > 1) {
                EXPECT_GT(WorstFigure(*field.state, money, pool, l - 1), limit) << what;
            }
        }
    }
}

}  // namespace
}  // namespace verdano
