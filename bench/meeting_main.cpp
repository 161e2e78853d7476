// A whole meeting without windows: N races (default 1000) run through the
// game's rules on a copy of the stock horses, from the race card to the paid
// tickets. Prints how fast races run, how often the favourite wins and how
// much of the money bet on tickets comes back.
//
//   meeting_main [races] [seed] [--stable] [--horses FILE] [--keep DIR]
//   meeting_main [races] [seed] --sharp-public [--seeds N] [--keep DIR]
//   either with --exotic-wagers [--true-chances]
//   meeting_main [races] [seed] --season [--days N] [--reload] [--stable] [--keep DIR]
//
// --stable: seat 1 owns a stable (see stable_meeting.h) and bets nothing.
// --horses FILE runs the meeting on a copy of FILE instead of the stock.
// --keep DIR runs it in DIR (made if missing) and leaves its files there: the
// history there goes on, and DIR's own HORSES.VD is used unless --horses is
// given. Without --keep a temporary directory is used and removed at the end.
// The meeting holds its directory's lock, as the game does: with the game or
// another meeting running there it says so and ends, touching no file.
// --sharp-public runs the meeting on N seeds from seed on (3 unless --seeds
// says), races on each, once with the Sharp Public and once with the classic
// crowd, each in a fresh directory, and prints how well the odds foretold the
// results, side by side: per band of closing odds the win rate against the
// rate the odds imply once the take is allowed for, and the return of $1 on
// the favourite, on the longest shot and on a runner at random. The bands
// are those of the Statistics window, read from the exact closing pools.
// --season runs a season of N race days (10 unless --days says) of 8 races
// instead of a number of races, its series races included, and checks its
// standings against an independent sum: each horse's earnings and wins as
// the horse file grew over the season, and each seat's money bet and paid
// back as the meeting's log holds it. A difference ends the run with 1.
// With --reload the game is saved into slot 1 after every race of the
// season and loaded back from it, SEASON.VD with SAVED.VD, as a player who
// saves and loads at every race; the end must be the same as without.
// --contest runs a handicapping contest over the races (10 unless given):
// every seat picks a runner (seat 1 the longest shot), the leaderboard is
// printed after every race, and the scores are checked against a sum of
// the capped prices worked out again from the closing pools. With --reload
// the game and its contest are saved into slot 1 after every race and
// loaded back, as with a season.
//   meeting_main --check-season DIR
// says whether the season or the contest saved in DIR's slot 1 is in step
// with DIR's history.
// With --keep DIR each of these meetings runs in a folder of its own in DIR,
// sharp-S and classic-S for seed S, and leaves its files there.
// --racing-luck runs every meeting with Settings > Racing Luck on. With
// --sharp-public it also prints the Sharp Public's races by field size and
// distance: how often the favourite won, placed and showed, its median odds,
// the runners a race at 50-1 or longer and the $2 prices of $2.10; and with
// --check-luck it ends with status 3 when these leave the bounds of real
// racing.
// --exotic-wagers opens the exotic pools in every meeting and
// checks each pool of each race, the five classic pools with them: paid +
// take + breakage + carry-over out must be gross + carry-over in + what the
// track added, to the cent. A pool that does not add up fails the run. With
// --keep every pool goes to POOLS.CSV, the columns of the Statistics
// window's Export Pools. It prints what $1 on every combination and on every order the crowd backed
// would return, pool by pool; with --true-chances also the trifecta against
// each order's true chance, from 20,000 more runs of each race by the crowd's
// model with a generator of their own: $1 on every backed order at its price,
// $1 on every combination bet into the pool as it stood and as a crowd on the
// true chances to the cent would have left it, and the backed orders by the
// crowd's dollars on them, their true chances against the crowd's.
#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <thread>
#include <vector>

#include "game/end_of_race.h"
#include "game/game_directory.h"
#include "game/race_result.h"
#include "game/saved_games.h"
#include "game/season.h"
#include "game/season_file.h"
#include "game/hall_of_fame.h"
#include "game/contest.h"
#include "game/season_csv.h"
#include "platform/durable_file.h"
#include "platform/record_scan.h"
#include "state/game_state.h"
#include "game/settings.h"
#include "platform/ports.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "racing/simulation.h"
#include "reports/meeting_statistics.h"
#include "stable_meeting.h"
#include "support/seeded_random.h"
#include "ui/platform/qt_folder_lock.h"
#include "wagering/bets.h"
#include "wagering/entries.h"
#include "wagering/exotic_pools.h"
#include "wagering/sharp_public.h"
#include "wagering/payoffs.h"
#include "wagering/pools.h"
#include "wagering/pool_ledger.h"
#include "wagering/odds.h"
#include "wagering/results.h"
#include "platform/numbers.h"

using namespace verdano;

namespace {

using testing::SeededRandom;

// Every box is answered with its default button and counted by title.
class QuietDialogs : public Dialogs {
public:
    using Dialogs::Message;
    Answer Message(const std::string&, const std::string& title, Icon, Buttons buttons,
                   Answer defaultButton) override {
        ++byTitle[title];
        return buttons == Buttons::Ok ? Answer::Ok : defaultButton;
    }
    std::map<std::string, int> byTitle;
};
class Silence : public SoundPlayer {
public:
    void Play(int, const std::filesystem::path&) override {}
};
class NoPrinter : public Printer {
public:
    void PrintLine(const std::string&) override {}
    void NewPage() override {}
    bool EndDocument() override { return true; }
};
class NoHelp : public HelpViewer {
public:
    void ShowTopic(const std::filesystem::path&, int) override {}
};

int Below(Random& random, int n) { return static_cast<int>(random.Next() * static_cast<float>(n)); }

// Seat 1 plays a $10 ticket in each of the five pools on runners drawn at
// random, where the cell can be bet.
void PlayerBets(MeetingState& state, Random& random) {
    const int f = state.FieldSize;
    auto bet = [&](int view, int entry) {
        if (CanBetOn(state, view, entry) && RoomForPlayerBet(state)) RecordBet(state, 1, 10, view, entry);
    };
    for (int view = 1; view <= 3; ++view) bet(view, Below(random, f));
    const int a = Below(random, f);
    const int b = (a + 1 + Below(random, f - 1)) % f;  // another runner
    bet(4 + a, b);      // quinella a + 1 with b + 1
    bet(f + 4 + a, b);  // exacta a + 1 over b + 1
}

struct Meeting final : RaceCardScreens, PlaybackScreens {
    MeetingState& state;
    Ports& ports;
    StableOwner* owner = nullptr;
    RaceListener* listener = nullptr;
    Meeting(MeetingState& s, Ports& p) : state(s), ports(p) {}
    RaceListener* Listener() override { return listener; }
    void ShowStable() override {}
    void ShowEntries() override {
        LoadEntries(state, ports);
        if (owner) owner->EntriesStep();
        else PlayerBets(state, ports.random);
        StartRaceFromEntries(state, ports);
    }
    void RepaintTrack() override {}
    void ShowResults() override {
        if (owner) owner->AtResults();
    }
};

// What the whole pools (the crowd's money included) paid back in this race,
// per pool: the winning cells at the settlement's prices per dollar, with
// the 1.05 minimum; against the gross money bet into each pool.
void AddWholePools(const MeetingState& state, std::array<double, 5>& gross, std::array<double, 5>& back) {
    const int f = state.FieldSize;
    const auto w = FirstThreeFinishers(state);
    const auto& cell = state.PoolAmounts;
    auto perDollar = [](double pool, double money) {
        return money > 0 ? std::max(std::floor(20.0 * pool / money) / 20.0, 1.05) : 0.0;
    };
    for (int r = 0; r < f; ++r) {
        gross[0] += cell(r, 1);
        gross[1] += cell(r, 2);
        gross[2] += cell(r, 3);
        for (int c = 4; c <= f + 3; ++c) gross[3] += cell(r, c) / 2.0;
        for (int c = f + 4; c <= 2 * f + 3; ++c) gross[4] += cell(r, c);
    }
    const double w1 = cell(w[0] - 1, 1);
    back[0] += w1 * perDollar(state.WinPool, w1);
    const double placeShare = std::nearbyint((state.PlacePool - cell(w[0] - 1, 2) - cell(w[1] - 1, 2)) / 2.0);
    const double showShare = std::nearbyint(
        (state.ShowPool - cell(w[0] - 1, 3) - cell(w[1] - 1, 3) - cell(w[2] - 1, 3)) / 3.0);
    for (int k = 0; k < 2; ++k) {
        const double m = cell(w[k] - 1, 2);
        if (m > 0) back[1] += m * std::max(std::floor(20.0 * placeShare / m) / 20.0 + 1.0, 1.05);
    }
    for (int k = 0; k < 3; ++k) {
        const double m = cell(w[k] - 1, 3);
        if (m > 0) back[2] += m * std::max(std::floor(20.0 * showShare / m) / 20.0 + 1.0, 1.05);
    }
    const double q = cell(std::max(w[0], w[1]) - 1, std::min(w[0], w[1]) + 3);
    back[3] += q * perDollar(state.QuinellaPool / 2.0, q);
    const double e = cell(w[1] - 1, f + 3 + w[0]);
    back[4] += e * perDollar(state.ExactaPool, e);
}

const char* const kPoolNames[5] = {"win", "place", "show", "quinella", "exacta"};

// Mean of a figure over races with its 95% confidence interval.
struct Mean {
    double n = 0, sum = 0, squares = 0;
    void Add(double x) {
        n += 1;
        sum += x;
        squares += x * x;
    }
    double Value() const { return n > 0 ? sum / n : 0.0; }
    double Interval() const {
        if (n < 2) return 0.0;
        const double variance = (squares - sum * sum / n) / (n - 1);
        return 1.96 * std::sqrt(std::max(variance, 0.0) / n);
    }
};

// How the closing pools of many races foretold their results.
struct Calibration {
    long races = 0;
    double seconds = 0;
    std::array<OddsBandFigures, kOddsBands> bands{};
    // The same as the Statistics window reads them back from RACES.VD.
    std::array<OddsBandFigures, kOddsBands> historyBands{};
    Mean favourite, longest, random;
    // The favourite again at the plain price, without the 1.05 every winning
    // ticket is paid at least: what the odds alone give back.
    Mean favouriteAtPrice;

    void AddHistory(const OddsAgainstResults& odds) {
        for (std::size_t b = 0; b < historyBands.size(); ++b) {
            historyBands[b].Starters += odds.Bands[b].Starters;
            historyBands[b].Winners += odds.Bands[b].Winners;
            historyBands[b].ImpliedSum += odds.Bands[b].ImpliedSum;
        }
    }

    // A $1 win ticket on each chosen runner at the closing pools, paid as the
    // settlement pays: 20 x pool / money cut to the dime, at least 1.05.
    void AddRace(const MeetingState& state) {
        const int f = state.FieldSize;
        const int winner = FirstThreeFinishers(state)[0] - 1;
        auto returned = [&](int r) {
            const double w = state.PoolAmounts(r, 1);
            if (r != winner || w <= 0) return 0.0;
            return std::max(std::floor(20.0 * state.WinPool / w) / 20.0, 1.05);
        };
        int longest = 0;
        for (int r = 1; r < f; ++r)
            if (state.PoolAmounts(r, 1) < state.PoolAmounts(longest, 1)) longest = r;
        // Every starter in its band by the exact ratio of the closing pool,
        // not floored at the tote's least odds of 0.05 as the board and the
        // history are: 0.8 / (x + 1) is then its share of the win money. The
        // history keeps the odds cut to the 0.05 below and floored, which
        // reads heavy favourites' chances low.
        for (int r = 0; r < f; ++r) {
            const std::int32_t w = state.PoolAmounts(r, 1);
            if (w <= 0) continue;
            const double x = static_cast<float>(state.WinPool - w) / static_cast<float>(w);
            auto& band = bands[static_cast<std::size_t>(OddsBandOf(static_cast<std::int32_t>(std::floor(x * 100.0))))];
            ++band.Starters;
            if (r == winner) ++band.Winners;
            band.ImpliedSum += 1.0 / (x + 1.0);
        }
        favourite.Add(returned(state.FavouriteEntry));
        const double favouriteMoney = state.PoolAmounts(state.FavouriteEntry, 1);
        favouriteAtPrice.Add(state.FavouriteEntry == winner && favouriteMoney > 0
                                 ? std::floor(20.0 * state.WinPool / favouriteMoney) / 20.0
                                 : 0.0);
        this->longest.Add(returned(longest));
        // Any runner alike: the mean over the field, with no draw of the game's generator.
        random.Add(returned(winner) / f);
        ++races;
    }
};

// One band's figures as a column: starters, won, implied after the take with
// two standard errors, and whether the win rate lies within them.
std::string BandColumn(const OddsBandFigures& band) {
    char text[96];
    if (band.Starters == 0) {
        std::snprintf(text, sizeof text, "%8s %7s %16s %4s", "0", "-", "-", "");
        return text;
    }
    // The odds share out 80% of the win money: 1 / (odds + 1) of it.
    const double implied = 0.8 * band.ImpliedRate();
    const double twoErrors = 2.0 * std::sqrt(implied * (1.0 - implied) / static_cast<double>(band.Starters));
    const double won = band.WinRate();
    std::snprintf(text, sizeof text, "%8lld %6.2f%% %7.2f%% +-%5.2f %4s", static_cast<long long>(band.Starters),
                  100.0 * won, 100.0 * implied, 100.0 * twoErrors,
                  std::abs(won - implied) <= twoErrors ? "yes" : "NO");
    return text;
}

std::string MeanColumn(const Mean& m) {
    char text[64];
    std::snprintf(text, sizeof text, "%6.3f +-%5.3f", m.Value(), m.Interval());
    return text;
}

void PrintCalibration(const Calibration& sharp, const Calibration& classic, long racesPerSeed, std::uint32_t seed,
                      int seeds) {
    std::printf("calibration over %ld races on each of %d seeds (%u to %u)\n", racesPerSeed, seeds, seed,
                seed + static_cast<std::uint32_t>(seeds) - 1);
    std::printf("  %-12s | %-45s | %-45s\n", "", "Sharp Public", "classic crowd");
    std::printf("  %-12s | %8s %7s %16s %4s | %8s %7s %16s %4s\n", "closing odds", "starters", "won",
                "implied +-2se", "ok", "starters", "won", "implied +-2se", "ok");
    for (int b = 0; b < kOddsBands; ++b)
        std::printf("  %-12s | %s | %s\n", OddsBandName(b), BandColumn(sharp.bands[static_cast<std::size_t>(b)]).c_str(),
                    BandColumn(classic.bands[static_cast<std::size_t>(b)]).c_str());
    std::printf("  the same read back from RACES.VD, as the Statistics window shows them (odds cut to 0.05, never below 0.05)\n");
    for (int b = 0; b < kOddsBands; ++b)
        std::printf("  %-12s | %s | %s\n", OddsBandName(b),
                    BandColumn(sharp.historyBands[static_cast<std::size_t>(b)]).c_str(),
                    BandColumn(classic.historyBands[static_cast<std::size_t>(b)]).c_str());
    std::printf("  return per $1 to win, mean +-95%% interval (the take leaves 0.800)\n");
    std::printf("  %-12s | %-45s | %-45s\n", "favourite", MeanColumn(sharp.favourite).c_str(),
                MeanColumn(classic.favourite).c_str());
    std::printf("  %-12s | %-45s | %-45s\n", "  no minimum", MeanColumn(sharp.favouriteAtPrice).c_str(),
                MeanColumn(classic.favouriteAtPrice).c_str());
    std::printf("  %-12s | %-45s | %-45s\n", "longest shot", MeanColumn(sharp.longest).c_str(),
                MeanColumn(classic.longest).c_str());
    std::printf("  %-12s | %-45s | %-45s\n", "at random", MeanColumn(sharp.random).c_str(),
                MeanColumn(classic.random).c_str());
    std::printf("  %-12s | %-45.2f | %-45.2f\n", "ms a race", sharp.races ? 1000.0 * sharp.seconds / sharp.races : 0.0,
                classic.races ? 1000.0 * classic.seconds / classic.races : 0.0);
}


// The Sharp Public's races with Racing Luck, against real racing: by field
// size (5 to 12) and distance (0 six furlongs, 1 a mile).
struct LuckFigures {
    struct Cell {
        long races = 0, won = 0, placed = 0, showed = 0, longShots = 0, prices = 0, least = 0;
        std::vector<float> favouriteOdds;
        void Add(const Cell& c) {
            races += c.races;
            won += c.won;
            placed += c.placed;
            showed += c.showed;
            longShots += c.longShots;
            prices += c.prices;
            least += c.least;
            favouriteOdds.insert(favouriteOdds.end(), c.favouriteOdds.begin(), c.favouriteOdds.end());
        }
        double Share(long n) const { return races ? 100.0 * static_cast<double>(n) / static_cast<double>(races) : 0.0; }
        double MedianOdds() const {
            if (favouriteOdds.empty()) return 0.0;
            std::vector<float> odds = favouriteOdds;
            std::sort(odds.begin(), odds.end());
            return odds[odds.size() / 2];
        }
    };
    std::array<std::array<Cell, 2>, 13> cells{};

    void AddRace(const MeetingState& state) {
        const int f = state.FieldSize;
        Cell& c = cells[static_cast<std::size_t>(f)][state.RaceFurlongs == 6 ? 0 : 1];
        const int fav = state.FavouriteEntry;
        const auto order = FirstThreeFinishers(state);
        ++c.races;
        if (order[0] - 1 == fav) ++c.won;
        if (order[0] - 1 == fav || order[1] - 1 == fav) ++c.placed;
        if (order[0] - 1 == fav || order[1] - 1 == fav || order[2] - 1 == fav) ++c.showed;
        c.favouriteOdds.push_back(WinOddsRatio(state, fav));
        for (int r = 0; r < f; ++r)
            if (WinOddsRatio(state, r) >= 50.0f) ++c.longShots;
        const ResultsView view = ResultsPrices(state);
        for (int k = 0; k < 9; ++k) {
            const std::string& price = view.Prices[k];
            if (price.find_first_of("0123456789") == std::string::npos) continue;
            ++c.prices;
            if (std::abs(ParseNumber(price) - 2.10) < 0.001) ++c.least;
        }
    }

    static void PrintRow(const char* name, const Cell& c) {
        std::printf("  %-10s %7ld %6.1f%% %6.1f%% %6.1f%% %7.2f %8.2f %7.1f%%\n", name, c.races, c.Share(c.won),
                    c.Share(c.placed), c.Share(c.showed), c.MedianOdds(),
                    c.races ? static_cast<double>(c.longShots) / static_cast<double>(c.races) : 0.0,
                    c.prices ? 100.0 * static_cast<double>(c.least) / static_cast<double>(c.prices) : 0.0);
    }

    Cell Fields(int lo, int hi, int distance) const {
        Cell all;
        for (int f = lo; f <= hi; ++f)
            for (int d = 0; d < 2; ++d)
                if (distance < 0 || d == distance) all.Add(cells[static_cast<std::size_t>(f)][static_cast<std::size_t>(d)]);
        return all;
    }

    // The table; true when it stays within real racing's bounds.
    bool Print() const {
        std::printf("racing luck, the Sharp Public's favourite (real racing: wins 33-37%%, about 40%% in 6-runner"
                    " fields and 27%% in 12-runner fields; 35%% win, 55%% place, 69%% show)\n");
        std::printf("  %-10s %7s %7s %7s %7s %7s %8s %8s\n", "field", "races", "won", "placed", "showed", "median",
                    "50-1 up", "$2.10");
        for (int d = 0; d < 2; ++d)
            for (int f = 5; f <= 12; ++f) {
                const Cell& c = cells[static_cast<std::size_t>(f)][static_cast<std::size_t>(d)];
                if (c.races == 0) continue;
                const std::string name = std::to_string(f) + (d == 0 ? " x 6f" : " x 1M");
                PrintRow(name.c_str(), c);
            }
        for (int f = 5; f <= 12; ++f) {
            const std::string name = std::to_string(f) + " runners";
            PrintRow(name.c_str(), Fields(f, f, -1));
        }
        PrintRow("6 furlongs", Fields(5, 12, 0));
        PrintRow("1 mile", Fields(5, 12, 1));
        const Cell all = Fields(5, 12, -1);
        PrintRow("all", all);
        // Each rate within its bounds, widened by three standard errors of
        // its count: a meeting of a few hundred races then fails only when
        // the luck is wrong, and one without luck (the favourite near 70%)
        // fails whatever its size.
        auto within = [](double share, long n, double lo, double hi) {
            if (n == 0) return true;
            const double p = std::clamp(share / 100.0, 0.05, 0.95);
            const double se = 100.0 * std::sqrt(p * (1.0 - p) / static_cast<double>(n));
            return share >= lo - 3.0 * se && share <= hi + 3.0 * se;
        };
        const Cell six = Fields(6, 6, -1), twelve = Fields(12, 12, -1);
        // The median within its bounds: no more than half the favourites,
        // give or take the same error, below 6-5 or above 5-2.
        long below = 0, above = 0;
        for (float odds : all.favouriteOdds) {
            below += odds < 1.2f;
            above += odds > 2.5f;
        }
        const double longShots = all.races ? static_cast<double>(all.longShots) / static_cast<double>(all.races) : 0.0;
        const double least = all.prices ? 100.0 * static_cast<double>(all.least) / static_cast<double>(all.prices) : 0.0;
        const bool ok = within(all.Share(all.won), all.races, 33.0, 40.0) && within(six.Share(six.won), six.races, 37.0, 43.0) &&
                        within(twelve.Share(twelve.won), twelve.races, 24.0, 30.0) &&
                        within(all.Share(below), all.races, 0.0, 50.0) && within(all.Share(above), all.races, 0.0, 50.0) &&
                        longShots <= 2.0 && least <= 10.0;
        std::printf("  within real racing's bounds: %s\n", ok ? "yes" : "NO");
        return ok;
    }
};

struct Options {
    bool stableMode = false;
    bool season = false;
    bool reload = false;
    bool contest = false;
    bool racesGiven = false;
    int days = kDefaultSeasonDays;
    bool sharpPublic = false;
    bool racingLuck = false;
    bool checkLuck = false;
    bool exoticWagers = false;
    bool trueChances = false;
    int seeds = 3;
    long races = 1000;
    std::uint32_t seed = 1;
    std::filesystem::path horses, keep;
};

// What one meeting ran, paid and left in its files.
struct MeetingFigures {
    long run = 0, refused = 0, tooFew = 0, favouriteWins = 0;
    std::array<std::int64_t, 5> staked{}, paid{};
    std::array<double, 5> gross{}, back{};
    std::int64_t frames = 0;
    double seconds = 0;
    std::map<std::string, int> boxes;
    // The exotic pools' ledger: pool-races, those out of balance, dead and minus pools, in cents.
    long exoticLines = 0, exoticUnbalanced = 0, exoticDead = 0, exoticMinus = 0;
    // Every pool of every race, the classic ones included, and those out of balance.
    long poolLines = 0, poolsUnbalanced = 0;
    std::array<std::int64_t, kAllExoticPoolCount> exoticGross{}, exoticPaid{};
    // $1 on every combination, race by race, as if it had been bet with the
    // crowd: what it would bring back and what it would cost; by pool.
    std::array<std::vector<std::pair<double, double>>, kExoticPoolCount> everyCombination;
    // The same on every order holding money already, at the crowd's price.
    std::array<std::vector<std::pair<double, double>>, kExoticPoolCount> backedOrder;
    // The Sharp Public's trifectas against the true chance of each order, from
    // kTrueChanceRuns more runs of the race: $1 on every backed order at its
    // price; $1 on every combination bet with the crowd, as it stands and as
    // a crowd whose money followed the true chances to the cent would leave it.
    std::vector<std::pair<double, double>> backedAtTrueChance, everyAtTrueChance, everyIdealCrowd;
    // The backed orders by the crowd's dollars on them: how many, and their
    // true chances and the crowd's (its money over the pool) summed over the races.
    std::array<double, 5> bandOrders{}, bandTrue{}, bandCrowd{};
    // The superfecta's backed orders at their prices, against four-place runs.
    std::vector<std::pair<double, double>> superBackedAtTrueChance;
};

// Runs of each race that stand for its true chances.
constexpr int kTrueChanceRuns = 20000;
// The crowd's dollars on an order, from each band's least.
constexpr std::array<double, 5> kMoneyBands = {1, 2, 5, 25, 250};
constexpr std::array<const char*, 5> kMoneyBandNames = {"1", "2-4", "5-24", "25-249", "250+"};

std::string Cents(std::int64_t c) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(c / 100), static_cast<long long>(c % 100));
    return text;
}

// Every line of the exotic ledger checked; the carry-over of one race must be
// the next race's carry-over in, pool by pool.
void CheckExoticLedger(const std::vector<ExoticPoolLine>& ledger, MeetingFigures& out) {
    std::array<std::int64_t, kAllExoticPoolCount> carry{};
    for (const ExoticPoolLine& l : ledger) {
        const auto pool = static_cast<std::size_t>(l.Pool);
        ++out.exoticLines;
        const bool adds = l.Paid + l.Take + l.Breakage + l.CarryOut == l.Gross + l.CarryIn + l.Added;
        if (!adds || l.CarryIn != carry[pool] || l.Breakage < 0 || l.Added < 0) ++out.exoticUnbalanced;
        carry[pool] = l.CarryOut;
        out.exoticDead += l.PriceDimes == 0;
        out.exoticMinus += l.Added > 0;
        out.exoticGross[pool] += l.Gross;
        if (pool < kExoticPoolCount) {
            // The $1 tickets go into the pool too: $C more in it, $1 more on the winner.
            double every = static_cast<double>(l.Runners) * (l.Runners - 1) * (l.Runners - 2);
            if (l.Pool == ExoticPool::Superfecta) every *= l.Runners - 3;
            // Against the crowd's money alone: the computer seats' tickets follow their own picks.
            const double crowd = l.Gross / 100.0 - static_cast<double>(l.SeatsGross);
            const double net = (crowd + every) * (100 - kExoticTakePercent) / 100.0;
            const double crowdWinning = static_cast<double>(l.WinningMoney - l.SeatsWinning);
            out.everyCombination[pool].emplace_back(net / (crowdWinning + 1.0), every);
            out.backedOrder[pool].emplace_back(crowdWinning > 0 ? 0.75 * crowd / crowdWinning : 0.0, l.Backed);
        }
        out.exoticPaid[pool] += l.Paid;
    }
}

// The race's trifecta against the true chance of each order: the race run
// kTrueChanceRuns more times by the crowd's own model with a generator of its
// own (never the game's), so the meeting goes on as without it.
void AddTrueChanceFigures(const MeetingState& state, std::int32_t raceNumber, MeetingFigures& out) {
    constexpr ExoticPool kTri = ExoticPool::Trifecta;
    const int f = state.FieldSize;
    if (!ExoticPoolOpen(kTri, f) || state.Exotics.Money[0].size() != 1728) return;
    std::vector<double> crowd(state.Exotics.Money[0].begin(), state.Exotics.Money[0].end());
    for (const ExoticTicket& t : state.Exotics.Tickets)
        if (t.Pool == kTri)
            for (const auto& c : ExoticCombinations(kTri, t.Legs, f))
                crowd[static_cast<std::size_t>(ExoticCombinationIndex(kTri, c))] -= t.Unit;
    const SharpChances truth =
        EstimateSharpChances(state.Race(), 0x7E57u ^ static_cast<std::uint32_t>(raceNumber), kTrueChanceRuns);
    const double combos = static_cast<double>(f) * (f - 1) * (f - 2);
    double pool = 0;
    for (int a = 0; a < f; ++a)
        for (int b = 0; b < f; ++b)
            for (int c = 0; c < f; ++c)
                if (a != b && a != c && b != c) pool += crowd[static_cast<std::size_t>(144 * a + 12 * b + c)];
    const double keep = (100 - kExoticTakePercent) / 100.0;
    double backed = 0, atPrice = 0, every = 0, ideal = 0;
    for (int a = 0; a < f; ++a)
        for (int b = 0; b < f; ++b)
            for (int c = 0; c < f; ++c) {
                if (a == b || a == c || b == c) continue;
                const auto k = static_cast<std::size_t>(144 * a + 12 * b + c);
                const double chance = static_cast<double>(truth.Trifectas[k]) / truth.Races;
                const double m = crowd[k];
                if (m > 0) {
                    const auto band = static_cast<std::size_t>(
                        std::upper_bound(kMoneyBands.begin(), kMoneyBands.end(), m) - kMoneyBands.begin() - 1);
                    out.bandOrders[band] += 1;
                    out.bandTrue[band] += chance;
                    out.bandCrowd[band] += m / pool;
                    backed += 1;
                    atPrice += chance * keep * pool / m;
                }
                every += chance * keep * (pool + combos) / (m + 1);
                ideal += chance * keep * (pool + combos) / (pool * chance + 1);
            }
    out.backedAtTrueChance.emplace_back(atPrice, backed);
    out.everyAtTrueChance.emplace_back(every, combos);
    out.everyIdealCrowd.emplace_back(ideal, combos);
}

// How often each order of the first four came home in `runs` more runs of the
// race through the whole model and the official order, on four threads with
// streams of their own: the superfecta's true chances, which the crowd's
// lean runs, stopping at the third, cannot give.
std::vector<std::int32_t> FourPlaceCounts(const RaceInputs& race, std::uint32_t seed, int runs) {
    constexpr int kThreads = 4;
    std::array<std::vector<std::int32_t>, kThreads> parts;
    std::vector<std::thread> threads;
    for (int w = 0; w < kThreads; ++w)
        threads.emplace_back([&, w] {
            auto& counts = parts[static_cast<std::size_t>(w)];
            counts.assign(20736, 0);
            SharpRandom random(seed, static_cast<std::uint32_t>(w + 1));
            RaceRun run;
            for (int k = w; k < runs; k += kThreads) {
                SimulateRace(race, random, run);
                const auto order = OfficialOrder(race, run);
                ++counts[static_cast<std::size_t>(1728 * order[0] + 144 * order[1] + 12 * order[2] + order[3])];
            }
        });
    for (std::thread& t : threads) t.join();
    std::vector<std::int32_t> all(20736, 0);
    for (const auto& part : parts)
        for (std::size_t k = 0; k < all.size(); ++k) all[k] += part[k];
    return all;
}

// The superfecta's crowd money (the seats' tickets taken out) against the
// true chance of each order: $1 on every backed order at its price.
void AddSuperfectaTrueChance(const MeetingState& state, std::int32_t raceNumber, MeetingFigures& out) {
    constexpr ExoticPool kSuper = ExoticPool::Superfecta;
    const int f = state.FieldSize;
    if (!ExoticPoolOpen(kSuper, f) || state.Exotics.Money[1].size() != 20736) return;
    std::vector<double> crowd(state.Exotics.Money[1].begin(), state.Exotics.Money[1].end());
    for (const ExoticTicket& t : state.Exotics.Tickets)
        if (t.Pool == kSuper)
            for (const auto& c : ExoticCombinations(kSuper, t.Legs, f))
                crowd[static_cast<std::size_t>(ExoticCombinationIndex(kSuper, c))] -= t.Unit;
    const std::vector<std::int32_t> truth =
        FourPlaceCounts(state.Race(), 0x5E7Au ^ static_cast<std::uint32_t>(raceNumber), kTrueChanceRuns);
    double pool = 0;
    for (double m : crowd) pool += std::max(0.0, m);
    const double keep = (100 - kExoticTakePercent) / 100.0;
    double backed = 0, atPrice = 0;
    for (std::size_t k = 0; k < crowd.size(); ++k) {
        if (crowd[k] <= 0) continue;
        backed += 1;
        atPrice += static_cast<double>(truth[k]) / kTrueChanceRuns * keep * pool / crowd[k];
    }
    out.superBackedAtTrueChance.emplace_back(atPrice, backed);
}

// Every pool of every race, classic and exotic, checked as the pools file
// sets it out: each adds up to the cent and brings in the carry-over its
// pool passed on. The lines out of balance.
long UnbalancedPools(const std::vector<PoolLedgerLine>& ledger) {
    long bad = 0;
    std::map<std::string, std::int64_t> carry;
    for (const PoolLedgerLine& l : ledger) {
        if (!AddsUp(l) || l.CarryIn != carry[l.Pool]) ++bad;
        carry[l.Pool] = l.CarryOut;
    }
    return bad;
}

// The pools of the meeting, a line a pool and race, in dollars and cents.
bool WritePools(const std::filesystem::path& file, const std::vector<PoolLedgerLine>& ledger) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const std::string text = PoolsCsv(ledger);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written;
}

void PrintExoticLedger(const MeetingFigures& m) {
    std::printf("exotic pools     %ld pools settled, %ld out of balance, %ld carried over, %ld minus pools\n",
                m.exoticLines, m.exoticUnbalanced, m.exoticDead, m.exoticMinus);
    std::printf("every pool       %ld pools of every kind, %ld out of balance\n", m.poolLines, m.poolsUnbalanced);
    for (std::size_t p = 0; p < kAllExoticPoolCount; ++p)
        std::printf("  %-12s   %.1f%% of $%s paid back\n", ExoticPoolName(static_cast<ExoticPool>(p)),
                    m.exoticGross[p] ? 100.0 * m.exoticPaid[p] / m.exoticGross[p] : 0.0,
                    Cents(m.exoticGross[p]).c_str());
    // The ratio's interval: the spread of each race's return about the ratio.
    auto print = [](const char* what, const std::vector<std::pair<double, double>>& races) {
        double back = 0, cost = 0, spread = 0;
        for (const auto& [x, y] : races) {
            back += x;
            cost += y;
        }
        const double ratio = cost > 0 ? back / cost : 0.0;
        for (const auto& [x, y] : races) spread += (x - ratio * y) * (x - ratio * y);
        std::printf("  $1 on every %s returns %.3f +-%.3f per dollar (95%%, %zu races)\n", what, ratio,
                    cost > 0 ? 1.96 * std::sqrt(spread) / cost : 0.0, races.size());
    };
    print("trifecta combination", m.everyCombination[0]);
    print("trifecta order the crowd backed", m.backedOrder[0]);
    print("superfecta combination", m.everyCombination[1]);
    print("superfecta order the crowd backed", m.backedOrder[1]);
    if (!m.backedAtTrueChance.empty()) {
        std::printf("  against each order's true chance (%d more runs of each race):\n", kTrueChanceRuns);
        print("trifecta order the crowd backed, at its price", m.backedAtTrueChance);
        print("trifecta combination, bet with the crowd", m.everyAtTrueChance);
        print("trifecta combination, bet with a crowd on the true chances", m.everyIdealCrowd);
        print("superfecta order the crowd backed, at its price", m.superBackedAtTrueChance);
        for (std::size_t b = 0; b < kMoneyBands.size(); ++b)
            std::printf("  orders holding $%-8s %8.0f orders, true chance %9.5f races in all, the crowd's %9.5f (%.3f)\n",
                        kMoneyBandNames[b], m.bandOrders[b], m.bandTrue[b], m.bandCrowd[b],
                        m.bandCrowd[b] > 0 ? m.bandTrue[b] / m.bandCrowd[b] : 0.0);
    }
}

// Makes the game directory, takes its lock and puts the horses in it; empty
// on failure. A tag names one meeting of several: a folder of its own in the
// kept one.
std::filesystem::path MakeGameDirectory(const Options& options, const std::string& tag, QtFolderLock& lock) {
    namespace fs = std::filesystem;
    const bool temporary = options.keep.empty();
    fs::path dir = options.keep;
    if (temporary)
        dir = fs::temp_directory_path() /
              ("verdano-meeting-" + std::to_string(::getpid()) + (tag.empty() ? "" : "-" + tag));
    else if (!tag.empty())
        dir /= tag;
    std::error_code dirError;
    if (temporary) fs::remove_all(dir, dirError);
    fs::create_directories(dir, dirError);
    if (dirError || !fs::is_directory(dir)) {
        std::fprintf(stderr, "cannot make the game directory %s: %s\n", dir.c_str(), dirError.message().c_str());
        return {};
    }
    // Nothing is written before the directory is the meeting's alone.
    switch (lock.Take(dir)) {
        case FolderLock::Outcome::Taken: break;
        case FolderLock::Outcome::HeldByAnother: {
            std::string text = AlreadyRunningText(dir);
            std::erase(text, '\r');
            std::fprintf(stderr, "%s\n", text.c_str());
            return {};
        }
        case FolderLock::Outcome::CannotLock:
            std::fprintf(stderr, "cannot lock the game directory %s\n", dir.c_str());
            return {};
    }
    if (!options.horses.empty() || !fs::exists(dir / "HORSES.VD")) {
        const fs::path source = options.horses.empty() ? fs::path(VERDANO_ASSETS) / "HORSES.VD" : options.horses;
        std::error_code copyError;
        fs::copy_file(source, dir / "HORSES.VD", fs::copy_options::overwrite_existing, copyError);
        if (copyError) {
            std::fprintf(stderr, "cannot copy the horses from %s: %s\n", source.c_str(), copyError.message().c_str());
            lock.Release();
            if (temporary) fs::remove_all(dir, copyError);
            return {};
        }
    }
    return dir;
}

// Each horse's earnings and wins as the horse file holds them.
std::map<int, std::pair<std::int64_t, int>> HorseTotals(const std::filesystem::path& dir) {
    std::map<int, std::pair<std::int64_t, int>> totals;
    ForEachHorse(dir, [&](int n, std::string_view r) {
        totals[n] = {ParseInt(r.substr(41, 7)), ParseInt(r.substr(48, 3))};
        return true;
    });
    return totals;
}

// The game saved in slot 0 under a name and loaded back through the save
// window, with forget run between the two so the load must bring the
// companion's state back. Whether both went through.
template <class Forget>
bool SaveAndLoadBack(MeetingState& state, Ports& ports, SavedGameCompanion& companion, const char* name,
                     Forget forget) {
    SaveLoadForm save(state, ports, SaveLoadForm::Mode::Save);
    save.Companion = &companion;
    save.Load();
    save.PressSlot(0);
    save.EditName(name);
    save.PressAction();
    SaveLoadForm load(state, ports, SaveLoadForm::Mode::Load);
    load.Companion = &companion;
    forget();
    load.Load();
    load.PressSlot(0);
    load.PressAction();
    return save.Closed && load.Loaded;
}

// A season of options.days days in dir, checked against the horse file and
// the meeting's log; false on a difference or a stable gone wrong.
bool RunSeason(const Options& options, const std::filesystem::path& dir, MeetingFigures& out) {
    QuietDialogs dialogs;
    Silence sound;
    NoPrinter printer;
    NoHelp help;
    SeededRandom random(options.seed);
    Ports ports{dialogs, sound, printer, help, random};
    auto statePointer = std::make_unique<MeetingState>();
    MeetingState& state = *statePointer;
    state.AppDir = dir;
    state.HumanPlayers = 1;
    state.SoundOn = 0;
    for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = "Seat " + std::to_string(seat);
    Season season = StartSeason(options.days);
    SeasonListener listener(season);
    SeasonRaceSetup setup(season, state);
    Meeting meeting(state, ports);
    meeting.listener = &listener;
    StableOwner owner(state, ports);
    if (options.stableMode) {
        meeting.owner = &owner;
        owner.StartGame();
    }
    FinishInterruptedWrites(dir, dialogs);
    const auto before = HorseTotals(dir);
    const auto start = std::chrono::steady_clock::now();
    long tries = 0;
    while (!season.Over() && tries++ < 10L * season.TotalRaces()) {
        // Cash a saved game can hold, so --reload saves every race.
        for (int seat = options.stableMode ? 2 : 1; seat <= 4; ++seat) state.PlayerCash[seat] = 9'000'000;
        FinishInterruptedWrites(dir, dialogs);
        ReadNextRaceId(state);
        state.EnteredHorseNo = "000";
        DrawRandomSettings(state, ports);
        setup.AfterSettings(state, ports);
        if (options.stableMode) owner.StableStep();
        if (!PrepareRaceCard(state, ports, meeting, &setup)) {
            if (options.stableMode) owner.RaceCalledOff();
            ++out.refused;
            if (state.EligibleCount < 5) ++out.tooFew;
            continue;
        }
        while (!PlaybackTick(state, ports, meeting)) {
        }
        if (options.stableMode && !owner.AfterRace()) return false;
        ++out.run;
        out.frames += state.FrameTotal;
        if (state.FavouriteEntry == state.RunningOrder[0]) ++out.favouriteWins;
        if (options.reload) {
            const Season before = season;
            SeasonCompanion companion(season, dir, dialogs);
            const bool back = SaveAndLoadBack(state, ports, companion, "Season", [&] { season = Season{}; });
            if (!back || !(season == before)) {
                std::printf("the season saved after race %d did not load back the same\n", before.RacesRun());
                return false;
            }
        }
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.boxes = dialogs.byTitle;

    const SeasonStandings standings = ReadStandings(season, state);
    for (const std::string& line : CalendarLines(season)) std::printf("%s\n", line.c_str());
    for (const std::string& line : SeasonEndLines(standings, options.stableMode)) std::printf("%s\n", line.c_str());
    // The independent sums: the horse file's growth, the meeting log's money.
    bool agree = season.Over();
    if (!agree) std::printf("the season did not end: %d of %d races run\n", season.RacesRun(), season.TotalRaces());
    const auto after = HorseTotals(dir);
    std::map<int, std::pair<std::int64_t, int>> bySeason;
    for (const HorseSeason& h : standings.Horses) bySeason[h.Horse] = {h.Earnings, h.Wins()};
    std::int64_t purses = 0;
    for (const auto& [horse, totals] : after) {
        const auto was = before.count(horse) ? before.at(horse) : std::pair<std::int64_t, int>{0, 0};
        const std::pair<std::int64_t, int> grew{totals.first - was.first, totals.second - was.second};
        const auto said = bySeason.count(horse) ? bySeason.at(horse) : std::pair<std::int64_t, int>{0, 0};
        purses += grew.first;
        if (grew != said && agree) {
            std::printf("horse %d: the standings say $%lld and %d wins, the horse file $%lld and %d\n", horse,
                        static_cast<long long>(said.first), said.second, static_cast<long long>(grew.first), grew.second);
            agree = false;
        }
    }
    for (const BettorSeason& b : standings.ByProfit) {
        std::int64_t bet = 0, returned = 0;
        for (int pool = 0; pool < 5; ++pool) {
            bet += state.PoolMoneyBet(b.Seat, pool);
            returned += state.PoolMoneyReturned(b.Seat, pool);
        }
        if ((bet != b.Bet || returned != b.Returned) && agree) {
            std::printf("seat %d: the standings say $%lld bet and $%lld back, the meeting's log $%lld and $%lld\n",
                        b.Seat, static_cast<long long>(b.Bet), static_cast<long long>(b.Returned),
                        static_cast<long long>(bet), static_cast<long long>(returned));
            agree = false;
        }
    }
    if (!options.keep.empty() && ReplaceWholeFile(dir / "STANDINGS.CSV", StandingsCsv(standings, options.stableMode))) {
        std::printf("the standings could not be written to STANDINGS.CSV\n");
        agree = false;
    }
    if (!AddSeasonToHall(dir, season, standings)) {
        std::printf("the hall of fame could not be written\n");
        agree = false;
    }
    std::printf("hall of fame      %zu seasons\n", ReadHall(dir).Champions.size());
    std::printf("season of %d days: %d races, $%lld in purses, %s\n", season.Days, season.RacesRun(),
                static_cast<long long>(purses),
                agree ? "the standings agree with the history and the meeting log" : "THE STANDINGS DISAGREE");
    if (options.stableMode) owner.Print();
    return agree;
}

// Whether the contest saved in slot 1 of dir is in step with its history:
// its record found for the slot's record, its last race whole in RACES.VD,
// and the races from its first to its last as many as it scored.
bool CheckContest(const std::filesystem::path& dir, const SeasonFile& file) {
    const auto contest = ContestOfSavedGame(file, 0, ReadSavedRecord(dir, 0));
    if (!contest) {
        std::printf("the saved game's contest is not in SEASON.VD\n");
        return false;
    }
    struct Block {
        std::int32_t race = 0;
        int records = 0, field = 0;
    };
    std::vector<Block> blocks;
    ForEachRecord(RaceHistoryPath(dir), kRaceRecordLength, [&](std::int64_t, std::string_view r) {
        const std::int32_t race = ParseInt(r.substr(7, 5));
        if (blocks.empty() || blocks.back().race != race) blocks.push_back({race, 0, 0});
        ++blocks.back().records;
        blocks.back().field = ParseInt(r.substr(r.find('/', 40) + 1, 2));
        return true;
    });
    int between = 0;
    bool inside = false, lastWhole = false;
    for (const Block& b : blocks) {
        if (b.race == contest->FirstRace) inside = true;
        if (inside) ++between;
        if (b.race == contest->LastRace && inside) {
            lastWhole = b.records == b.field;
            break;
        }
    }
    if (contest->RacesRun > 0 && (!lastWhole || between != contest->RacesRun)) {
        std::printf("the contest's %d races scored (races %d to %d) are not those of the history: %d there%s\n",
                    contest->RacesRun, contest->FirstRace, contest->LastRace, between,
                    lastWhole ? "" : ", the last not whole");
        return false;
    }
    std::printf("contest in step: %d races scored\n", contest->RacesRun);
    return true;
}

// Whether the season saved in slot 1 of dir is in step with its history:
// SEASON.VD whole, the slot's season found for the slot's record, and each
// of its races whole in RACES.VD. Prints what it found.
bool CheckSeason(const std::filesystem::path& dir) {
    const SeasonFile file = ReadSeasonFile(dir);
    if (file.Skipped > 0 || file.NewerFormat) {
        std::printf("SEASON.VD: %d damaged records\n", file.Skipped);
        return false;
    }
    MeetingState state;
    state.AppDir = dir;
    ReadSaveSlots(state);
    if (state.SaveSlots[0].GameName.substr(0, 7) == "Contest") return CheckContest(dir, file);
    if (state.SaveSlots[0].GameName.substr(0, 6) != "Season") {
        std::printf("season in step: nothing saved yet\n");
        return file.Blocks.empty();
    }
    const auto season = SeasonOfSavedGame(file, 0, ReadSavedRecord(dir, 0));
    if (!season) {
        std::printf("the saved game's season is not in SEASON.VD\n");
        return false;
    }
    std::map<std::int32_t, std::pair<int, int>> races;  // records, field
    ForEachRecord(RaceHistoryPath(dir), kRaceRecordLength, [&](std::int64_t, std::string_view r) {
        auto& race = races[ParseInt(r.substr(7, 5))];
        ++race.first;
        race.second = ParseInt(r.substr(r.find('/', 40) + 1, 2));
        return true;
    });
    for (const SeasonRace& r : season->Races) {
        const auto it = races.find(r.RaceNumber);
        if (it == races.end() || it->second.first != it->second.second) {
            std::printf("race %d of the season is not whole in the history\n", r.RaceNumber);
            return false;
        }
    }
    std::printf("season in step: %d races saved\n", season->RacesRun());
    return true;
}

// A contest over options.races races in dir; false when a score disagrees.
bool RunContest(const Options& options, const std::filesystem::path& dir) {
    QuietDialogs dialogs;
    Silence sound;
    NoPrinter printer;
    NoHelp help;
    SeededRandom random(options.seed);
    Ports ports{dialogs, sound, printer, help, random};
    auto statePointer = std::make_unique<MeetingState>();
    MeetingState& state = *statePointer;
    state.AppDir = dir;
    state.HumanPlayers = 1;
    state.SoundOn = 0;
    for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = "Seat " + std::to_string(seat);
    Contest contest = StartContest(options.racesGiven ? static_cast<int>(options.races) : kDefaultContestRaces);
    std::array<std::int64_t, 4> bySum{};
    Meeting meeting(state, ports);
    long tries = 0;
    while (!contest.Over() && tries++ < 10L * contest.Races) {
        for (int seat = 1; seat <= 4; ++seat) state.PlayerCash[seat] = 9'000'000;
        FinishInterruptedWrites(dir, dialogs);
        ReadNextRaceId(state);
        state.EnteredHorseNo = "000";
        DrawRandomSettings(state, ports);
        if (!PrepareRaceCard(state, ports, meeting)) continue;
        // The picks once the betting is closed: the favourite is known.
        int longest = 0;
        for (int e = 1; e < state.FieldSize; ++e)
            if (state.PoolAmounts(e, 1) < state.PoolAmounts(longest, 1)) longest = e;
        contest.Picks[0] = longest;
        MakeComputerPicks(contest, state);
        const auto picks = contest.Picks;
        while (!PlaybackTick(state, ports, meeting)) {
        }
        // The sum again, from the pools: the win price 20 x pool / money cut
        // to the dime, at least $2.10, capped; the place prices likewise.
        const int w = state.RunningOrder[0], s2 = state.RunningOrder[1];
        auto price = [](double pool, double money) {
            return static_cast<std::int64_t>(std::max(std::floor(20.0 * pool / money) / 20.0, 1.05) * 20.0 + 1e-6);
        };
        const double placeShare = std::nearbyint(
            (state.PlacePool - state.PoolAmounts(w, 2) - state.PoolAmounts(s2, 2)) / 2.0);
        auto placePrice = [&](int e) {
            const double m = state.PoolAmounts(e, 2);
            return static_cast<std::int64_t>(std::max(std::floor(20.0 * placeShare / m) / 20.0 + 1.0, 1.05) * 20.0 + 1e-6);
        };
        for (std::size_t k = 0; k < 4; ++k) {
            if (picks[k] == w)
                bySum[k] += std::min<std::int64_t>(price(state.WinPool, state.PoolAmounts(w, 1)), kWinCap) +
                            std::min<std::int64_t>(placePrice(w), kPlaceCap);
            else if (picks[k] == s2)
                bySum[k] += std::min<std::int64_t>(placePrice(s2), kPlaceCap);
        }
        ScoreContestRace(contest, state);
        for (const std::string& line : LeaderboardLines(contest, state)) std::printf("%s\n", line.c_str());
        if (options.reload) {
            const Contest before = contest;
            Season none;
            SeasonCompanion companion(none, dir, dialogs, &contest);
            const bool back = SaveAndLoadBack(state, ports, companion, "Contest", [&] { contest = Contest{}; });
            if (!back || !(contest == before)) {
                std::printf("the contest saved after race %d did not load back the same\n", before.RacesRun);
                return false;
            }
        }
    }
    bool agree = contest.Over();
    for (std::size_t k = 0; k < 4; ++k)
        if (bySum[k] != contest.Score[k]) {
            std::printf("seat %zu: the contest says %lld dimes, the pools %lld\n", k + 1,
                        static_cast<long long>(contest.Score[k]), static_cast<long long>(bySum[k]));
            agree = false;
        }
    if (!options.keep.empty() && ReplaceWholeFile(dir / "CONTEST.CSV", ContestCsv(contest, state))) {
        std::printf("the scores could not be written to CONTEST.CSV\n");
        agree = false;
    }
    std::printf("contest of %d races: %s\n", contest.Races,
                agree ? "the scores agree with the pools" : "THE SCORES DISAGREE");
    return agree;
}

// The meeting's races in dir; false when the stable went wrong.
bool RunMeeting(const Options& options, const std::filesystem::path& dir, std::uint32_t seed, bool sharpPublic,
                MeetingFigures& out, Calibration* calibration, LuckFigures* luck = nullptr) {
    const bool stableMode = options.stableMode;
    QuietDialogs dialogs;
    Silence sound;
    NoPrinter printer;
    NoHelp help;
    SeededRandom random(seed);
    Ports ports{dialogs, sound, printer, help, random};

    auto statePointer = std::make_unique<MeetingState>();
    MeetingState& state = *statePointer;
    state.AppDir = dir;
    state.HumanPlayers = 1;
    state.SoundOn = 0;
    state.SharpPublic = sharpPublic;
    state.RacingLuck = options.racingLuck;
    state.ExoticWagers = options.exoticWagers;
    for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = "Seat " + std::to_string(seat);
    Meeting meeting(state, ports);
    StableOwner owner(state, ports);
    if (stableMode) {
        meeting.owner = &owner;
        owner.StartGame();
    }

    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < options.races; ++r) {
        for (int seat = stableMode ? 2 : 1; seat <= 4; ++seat) state.PlayerCash[seat] = 10'000'000;
        FinishInterruptedWrites(dir, dialogs);  // as Next Race does: a race cut off by a kill
        ReadNextRaceId(state);
        state.EnteredHorseNo = "000";
        DrawRandomSettings(state, ports);
        if (stableMode) owner.StableStep();
        if (!PrepareRaceCard(state, ports, meeting)) {
            if (stableMode) owner.RaceCalledOff();
            ++out.refused;
            if (state.EligibleCount < 5) ++out.tooFew;
            continue;
        }
        while (!PlaybackTick(state, ports, meeting)) {
        }
        if (stableMode && !owner.AfterRace()) return false;
        ++out.run;
        out.frames += state.FrameTotal;
        if (state.FavouriteEntry == state.RunningOrder[0]) ++out.favouriteWins;
        AddWholePools(state, out.gross, out.back);
        if (options.exoticWagers && options.trueChances) {
            AddTrueChanceFigures(state, static_cast<std::int32_t>(r), out);
            AddSuperfectaTrueChance(state, static_cast<std::int32_t>(r), out);
        }
        if (calibration) calibration->AddRace(state);
        if (luck) luck->AddRace(state);
        for (int k = 0; k < state.BetCount; ++k) {
            auto ticket = ReadTicket(state.BetSlips[k]);
            if (!ticket) continue;
            const auto pool = static_cast<std::size_t>(PoolOfColumn(ticket->Column, state.FieldSize));
            out.staked[pool] += ticket->Amount;
            out.paid[pool] += state.BetPayouts[k];
        }
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (calibration) {
        calibration->seconds += out.seconds;
        calibration->AddHistory(ReadOddsAgainstResults(dir));
    }
    if (stableMode) owner.Print();
    out.boxes = dialogs.byTitle;
    if (options.exoticWagers) {
        CheckExoticLedger(state.Exotics.Ledger, out);
        out.poolLines = static_cast<long>(state.PoolLedger.size());
        out.poolsUnbalanced = UnbalancedPools(state.PoolLedger);
        if (!options.keep.empty() && !WritePools(dir / "POOLS.CSV", state.PoolLedger)) {
            std::fprintf(stderr, "cannot write %s\n", (dir / "POOLS.CSV").c_str());
            return false;
        }
        if (out.exoticUnbalanced > 0 || out.poolsUnbalanced > 0) return false;
    }
    return true;
}

void PrintMeeting(const MeetingFigures& m, long races, std::uint32_t seed) {
    std::printf("races run        %ld of %ld (%ld refused for too few horses, %ld for other reasons), seed %u\n",
                m.run, races, m.tooFew, m.refused - m.tooFew, seed);
    std::printf("speed            %.1f races per second (%.2f ms a race, %.0f frames a race)\n",
                m.seconds > 0 ? m.run / m.seconds : 0.0, m.run ? 1000.0 * m.seconds / m.run : 0.0,
                m.run ? static_cast<double>(m.frames) / m.run : 0.0);
    std::printf("favourite won    %.1f%% of the races\n", m.run ? 100.0 * m.favouriteWins / m.run : 0.0);
    std::int64_t allStaked = 0, allPaid = 0;
    for (std::size_t p = 0; p < 5; ++p) {
        allStaked += m.staked[p];
        allPaid += m.paid[p];
    }
    std::printf("money paid back  %.1f%% of $%lld bet on tickets\n",
                allStaked ? 100.0 * allPaid / allStaked : 0.0, static_cast<long long>(allStaked));
    for (std::size_t p = 0; p < 5; ++p)
        std::printf("  %-9s      %.1f%% of $%lld\n", kPoolNames[p], m.staked[p] ? 100.0 * m.paid[p] / m.staked[p] : 0.0,
                    static_cast<long long>(m.staked[p]));
    double allGross = 0, allBack = 0;
    for (std::size_t p = 0; p < 5; ++p) {
        allGross += m.gross[p];
        allBack += m.back[p];
    }
    std::printf("whole pools      %.1f%% of $%.0f bet by everyone (the crowd included) back to the winners\n",
                allGross > 0 ? 100.0 * allBack / allGross : 0.0, allGross);
    for (std::size_t p = 0; p < 5; ++p)
        std::printf("  %-9s      %.1f%%\n", kPoolNames[p], m.gross[p] > 0 ? 100.0 * m.back[p] / m.gross[p] : 0.0);
}

// The directory let go of, and removed if it was a temporary one; false when it could not be.
bool RemoveTemporary(const Options& options, const std::filesystem::path& dir, QtFolderLock& lock) {
    lock.Release();
    if (!options.keep.empty()) return true;
    std::error_code removeError;
    std::filesystem::remove_all(dir, removeError);
    if (removeError) {
        std::fprintf(stderr, "cannot remove the game directory %s: %s\n", dir.c_str(), removeError.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check-season") return CheckSeason(argv[2]) ? 0 : 1;
    Options options;
    {
        int positional = 0;
        bool usage = false;
        for (int a = 1; a < argc && !usage; ++a) {
            const std::string arg = argv[a];
            if (arg == "--stable") options.stableMode = true;
            else if (arg == "--season") options.season = true;
            else if (arg == "--reload") options.reload = true;
            else if (arg == "--contest") options.contest = true;
            else if (arg == "--days" && a + 1 < argc) options.days = static_cast<int>(std::strtol(argv[++a], nullptr, 10));
            else if (arg == "--sharp-public") options.sharpPublic = true;
            else if (arg == "--racing-luck") options.racingLuck = true;
            else if (arg == "--check-luck") options.checkLuck = true;
            else if (arg == "--exotic-wagers") options.exoticWagers = true;
            else if (arg == "--true-chances") options.trueChances = true;
            else if (arg == "--seeds" && a + 1 < argc) options.seeds = static_cast<int>(std::strtol(argv[++a], nullptr, 10));
            else if ((arg == "--horses" || arg == "--keep") && a + 1 < argc) (arg == "--horses" ? options.horses : options.keep) = argv[++a];
            else if (!arg.empty() && arg[0] != '-' && positional == 0 && ++positional) {
                options.races = std::strtol(arg.c_str(), nullptr, 10);
                options.racesGiven = true;
            }
            else if (!arg.empty() && arg[0] != '-' && positional == 1 && ++positional)
                options.seed = static_cast<std::uint32_t>(std::strtoul(arg.c_str(), nullptr, 10));
            else usage = true;
        }
        if (usage || options.races < 1 || options.seeds < 1 || options.days < 3 || options.days > 99) {
            std::fprintf(stderr, "usage: meeting_main [races] [seed] [--stable] [--racing-luck] [--exotic-wagers [--true-chances]] [--horses FILE]"
                                 " [--keep DIR]\n"
                                 "       meeting_main [races] [seed] --sharp-public [--seeds N] [--stable] [--racing-luck]"
                                 " [--check-luck] [--exotic-wagers [--true-chances]] [--horses FILE] [--keep DIR]\n"
                                 "       meeting_main [races] [seed] --season [--days N] [--reload] [--stable] [--keep DIR]\n"
                                 "       meeting_main [races] [seed] --contest [--reload] [--keep DIR]\n"
                                 "       meeting_main --check-season DIR\n");
            return 2;
        }
    }

    if (options.sharpPublic) {
        Calibration sharp, classic;
        LuckFigures luck;
        for (int k = 0; k < options.seeds; ++k) {
            const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(k);
            for (bool sharpPublic : {true, false}) {
                QtFolderLock lock;
                const auto dir =
                    MakeGameDirectory(options, (sharpPublic ? "sharp-" : "classic-") + std::to_string(seed), lock);
                if (dir.empty()) return 1;
                MeetingFigures figures;
                const bool ok = RunMeeting(options, dir, seed, sharpPublic, figures, sharpPublic ? &sharp : &classic,
                                           sharpPublic && options.racingLuck ? &luck : nullptr);
                std::printf("%s, seed %u: %ld races run, favourite won %.1f%%, %.2f ms a race\n",
                            sharpPublic ? "Sharp Public" : "classic crowd", seed, figures.run,
                            figures.run ? 100.0 * figures.favouriteWins / figures.run : 0.0,
                            figures.run ? 1000.0 * figures.seconds / figures.run : 0.0);
                if (options.exoticWagers) PrintExoticLedger(figures);
                if (!options.keep.empty()) std::printf("files kept in     %s\n", dir.c_str());
                std::fflush(stdout);
                if (!RemoveTemporary(options, dir, lock) || !ok) return 1;
            }
        }
        PrintCalibration(sharp, classic, options.races, options.seed, options.seeds);
        if (options.racingLuck && !luck.Print() && options.checkLuck) return 3;
        return 0;
    }

    QtFolderLock lock;
    const auto dir = MakeGameDirectory(options, "", lock);
    if (dir.empty()) return 1;
    MeetingFigures figures;
    if (options.contest) {
        const bool agree = RunContest(options, dir);
        std::fflush(stdout);
        return RemoveTemporary(options, dir, lock) && agree ? 0 : 1;
    }
    if (options.season) {
        const bool agree = RunSeason(options, dir, figures);
        if (!options.keep.empty()) std::printf("files kept in     %s\n", dir.c_str());
        std::fflush(stdout);
        return RemoveTemporary(options, dir, lock) && agree ? 0 : 1;
    }
    const bool ran = RunMeeting(options, dir, options.seed, false, figures, nullptr);
    if (options.exoticWagers) PrintExoticLedger(figures);
    if (!ran) return 1;
    PrintMeeting(figures, options.races, options.seed);
    for (const auto& [title, count] : figures.boxes) std::printf("boxes \"%s\": %d\n", title.c_str(), count);
    if (!options.keep.empty()) std::printf("files kept in     %s\n", dir.c_str());
    std::fflush(stdout);
    // The summary is out first: a directory that cannot be removed is reported, not fatal.
    return RemoveTemporary(options, dir, lock) ? 0 : 1;
}
