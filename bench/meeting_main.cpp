// A whole meeting without windows: N races (default 1000) run through the
// game's rules on a copy of the stock horses, from the race card to the paid
// tickets. Prints how fast races run, how often the favourite wins and how
// much of the money bet on tickets comes back.
//
//   meeting_main [races] [seed] [--stable] [--horses FILE] [--keep DIR]
//
// --stable: seat 1 owns a stable (see stable_meeting.h) and bets nothing.
// --horses FILE runs the meeting on a copy of FILE instead of the stock.
// --keep DIR runs it in DIR (made if missing) and leaves its files there: the
// history there goes on, and DIR's own HORSES.VD is used unless --horses is
// given. Without --keep a temporary directory is used and removed at the end.
#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

#include "game/end_of_race.h"
#include "game/race_result.h"
#include "state/game_state.h"
#include "game/settings.h"
#include "platform/ports.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "stable_meeting.h"
#include "support/seeded_random.h"
#include "wagering/bets.h"
#include "wagering/entries.h"
#include "wagering/payoffs.h"
#include "wagering/pools.h"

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
void PlayerBets(GameState& state, Random& random) {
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
    GameState& state;
    Ports& ports;
    StableOwner* owner = nullptr;
    Meeting(GameState& s, Ports& p) : state(s), ports(p) {}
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
void AddWholePools(const GameState& state, std::array<double, 5>& gross, std::array<double, 5>& back) {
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

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    bool stableMode = false;
    long races = 1000;
    std::uint32_t seed = 1;
    fs::path horses, keep;
    {
        int positional = 0;
        bool usage = false;
        for (int a = 1; a < argc && !usage; ++a) {
            const std::string arg = argv[a];
            if (arg == "--stable") stableMode = true;
            else if ((arg == "--horses" || arg == "--keep") && a + 1 < argc) (arg == "--horses" ? horses : keep) = argv[++a];
            else if (!arg.empty() && arg[0] != '-' && positional == 0 && ++positional) races = std::strtol(arg.c_str(), nullptr, 10);
            else if (!arg.empty() && arg[0] != '-' && positional == 1 && ++positional)
                seed = static_cast<std::uint32_t>(std::strtoul(arg.c_str(), nullptr, 10));
            else usage = true;
        }
        if (usage || races < 1) {
            std::fprintf(stderr, "usage: meeting_main [races] [seed] [--stable] [--horses FILE] [--keep DIR]\n");
            return 2;
        }
    }

    const bool temporary = keep.empty();
    const fs::path dir =
        temporary ? fs::temp_directory_path() / ("verdano-meeting-" + std::to_string(::getpid())) : keep;
    std::error_code dirError;
    if (temporary) fs::remove_all(dir, dirError);
    fs::create_directories(dir, dirError);
    if (dirError || !fs::is_directory(dir)) {
        std::fprintf(stderr, "cannot make the game directory %s: %s\n", dir.c_str(), dirError.message().c_str());
        return 1;
    }
    if (!horses.empty() || !fs::exists(dir / "HORSES.VD")) {
        const fs::path source = horses.empty() ? fs::path(VERDANO_ASSETS) / "HORSES.VD" : horses;
        std::error_code copyError;
        fs::copy_file(source, dir / "HORSES.VD", fs::copy_options::overwrite_existing, copyError);
        if (copyError) {
            std::fprintf(stderr, "cannot copy the horses from %s: %s\n", source.c_str(), copyError.message().c_str());
            if (temporary) fs::remove_all(dir, copyError);
            return 1;
        }
    }

    QuietDialogs dialogs;
    Silence sound;
    NoPrinter printer;
    NoHelp help;
    SeededRandom random(seed);
    Ports ports{dialogs, sound, printer, help, random};

    GameState state;
    state.AppDir = dir;
    state.HumanPlayers = 1;
    state.SoundOn = 0;
    for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = "Seat " + std::to_string(seat);
    Meeting meeting(state, ports);
    StableOwner owner(state, ports);
    if (stableMode) {
        meeting.owner = &owner;
        owner.StartGame();
    }

    long run = 0, refused = 0, tooFew = 0, favouriteWins = 0;
    std::array<std::int64_t, 5> staked{}, paid{};
    std::array<double, 5> gross{}, back{};
    std::int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < races; ++r) {
        for (int seat = stableMode ? 2 : 1; seat <= 4; ++seat) state.PlayerCash[seat] = 10'000'000;
        CompleteInterruptedRace(dir, dialogs);  // as Next Race does: a race cut off by a kill
        ReadNextRaceId(state);
        state.EnteredHorseNo = "000";
        DrawRandomSettings(state, ports);
        if (stableMode) owner.StableStep();
        if (!PrepareRaceCard(state, ports, meeting)) {
            if (stableMode) owner.RaceCalledOff();
            ++refused;
            if (state.EligibleCount < 5) ++tooFew;
            continue;
        }
        while (!PlaybackTick(state, ports, meeting)) {
        }
        if (stableMode && !owner.AfterRace()) return 1;
        ++run;
        frames += state.FrameTotal;
        if (state.FavouriteEntry == state.RunningOrder[0]) ++favouriteWins;
        AddWholePools(state, gross, back);
        for (int k = 0; k < state.BetCount; ++k) {
            auto ticket = ReadTicket(state.BetSlips[k]);
            if (!ticket) continue;
            const auto pool = static_cast<std::size_t>(PoolOfColumn(ticket->Column, state.FieldSize));
            staked[pool] += ticket->Amount;
            paid[pool] += state.BetPayouts[k];
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::int64_t allStaked = 0, allPaid = 0;
    for (std::size_t p = 0; p < 5; ++p) {
        allStaked += staked[p];
        allPaid += paid[p];
    }
    std::printf("races run        %ld of %ld (%ld refused for too few horses, %ld for other reasons), seed %u\n",
                run, races, tooFew, refused - tooFew, seed);
    std::printf("speed            %.1f races per second (%.2f ms a race, %.0f frames a race)\n",
                seconds > 0 ? run / seconds : 0.0, run ? 1000.0 * seconds / run : 0.0,
                run ? static_cast<double>(frames) / run : 0.0);
    std::printf("favourite won    %.1f%% of the races\n", run ? 100.0 * favouriteWins / run : 0.0);
    std::printf("money paid back  %.1f%% of $%lld bet on tickets\n",
                allStaked ? 100.0 * allPaid / allStaked : 0.0, static_cast<long long>(allStaked));
    for (std::size_t p = 0; p < 5; ++p)
        std::printf("  %-9s      %.1f%% of $%lld\n", kPoolNames[p], staked[p] ? 100.0 * paid[p] / staked[p] : 0.0,
                    static_cast<long long>(staked[p]));
    double allGross = 0, allBack = 0;
    for (std::size_t p = 0; p < 5; ++p) {
        allGross += gross[p];
        allBack += back[p];
    }
    std::printf("whole pools      %.1f%% of $%.0f bet by everyone (the crowd included) back to the winners\n",
                allGross > 0 ? 100.0 * allBack / allGross : 0.0, allGross);
    for (std::size_t p = 0; p < 5; ++p)
        std::printf("  %-9s      %.1f%%\n", kPoolNames[p], gross[p] > 0 ? 100.0 * back[p] / gross[p] : 0.0);
    if (stableMode) owner.Print();
    for (const auto& [title, count] : dialogs.byTitle) std::printf("boxes \"%s\": %d\n", title.c_str(), count);
    if (!temporary) std::printf("files kept in     %s\n", dir.c_str());
    std::fflush(stdout);

    // The summary is out first: a directory that cannot be removed is reported, not fatal.
    if (temporary) {
        std::error_code removeError;
        fs::remove_all(dir, removeError);
        if (removeError) {
            std::fprintf(stderr, "cannot remove the game directory %s: %s\n", dir.c_str(), removeError.message().c_str());
            return 1;
        }
    }
    return 0;
}
