// A short seeded meeting on the stock horses without windows, for the tests
// of the crowds: random settings, seat 1 plays a $10 ticket in every pool,
// the computer seats play theirs. After each race a line of what the tote
// and the seats hold goes into a digest, so two meetings compare whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "state/game_state.h"
#include "game/end_of_race.h"
#include "game/settings.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "support/fakes.h"
#include "support/seeded_random.h"
#include "support/temp_dir.h"
#include "wagering/bets.h"
#include "wagering/entries.h"

namespace verdano::testing {

inline std::filesystem::path StockHorseFile() {
    const char* assets = std::getenv("VERDANO_ASSETS");
    return assets ? std::filesystem::path(assets) / "HORSES.VD" : std::filesystem::path();
}

// FNV-1a over bytes: a line of the digest instead of a copy of a big table.
inline std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class SeededMeeting final : public RaceCardScreens, public PlaybackScreens {
public:
    SeededMeeting(const TempDir& dir, std::uint32_t seed, bool sharpPublic)
        : random_(seed), ports_{dialogs_, sound_, printer_, help_, random_} {
        dir.WriteFile("HORSES.VD", TempDir::ReadFrom(StockHorseFile()));
        state.AppDir = dir.path();
        state.HumanPlayers = 1;
        state.SoundOn = 0;
        state.SharpPublic = sharpPublic;
        for (int seat = 1; seat <= 4; ++seat) {
            state.PlayerNames[seat] = "Seat " + std::to_string(seat);
            state.PlayerCash[seat] = 100000;
        }
    }

    // Runs `races` race cards (a refused one counts) and returns the digest.
    std::string Run(int races) {
        std::string digest;
        for (int r = 0; r < races; ++r) {
            ReadNextRaceId(state);
            state.EnteredHorseNo = "000";
            DrawRandomSettings(state, ports_);
            if (!PrepareRaceCard(state, ports_, *this)) {
                digest += "refused\n";
                continue;
            }
            while (!PlaybackTick(state, ports_, *this)) {
            }
            digest += RaceLine();
        }
        // The next draw of the game's generator shows how far it was used.
        char tail[64];
        std::snprintf(tail, sizeof tail, "next draw %.9g\n", static_cast<double>(random_.Next()));
        return digest + tail;
    }

    void ShowStable() override {}
    void ShowEntries() override {
        LoadEntries(state, ports_);
        seededPools = state.PoolAmounts;
        PoolLines();
        const int f = state.FieldSize;
        auto bet = [&](int view, int entry) {
            if (CanBetOn(state, view, entry) && RoomForPlayerBet(state)) RecordBet(state, 1, 10, view, entry);
        };
        auto below = [&](int n) { return static_cast<int>(random_.Next() * static_cast<float>(n)); };
        for (int view = 1; view <= 3; ++view) bet(view, below(f));
        const int a = below(f);
        const int b = (a + 1 + below(f - 1)) % f;
        bet(4 + a, b);
        bet(f + 4 + a, b);
        StartRaceFromEntries(state, ports_);
    }
    void RepaintTrack() override {}
    void ShowResults() override {}

    MeetingState state;
    // The pools as the crowd left them, before any seat bet.
    decltype(MeetingState::PoolAmounts) seededPools{};
    // Every race's seeded cells as text, a line a row, so a difference shows
    // which race and which cell.
    std::string seededPoolText;

private:
    void PoolLines() {
        seededPoolText += state.RaceId + " f" + std::to_string(state.FieldSize) + " d" +
                          std::to_string(state.RaceFurlongs) + "\n";
        for (int r = 0; r < state.FieldSize; ++r) {
            for (int c = 1; c <= 2 * state.FieldSize + 3; ++c)
                seededPoolText += (c > 1 ? " " : "") + std::to_string(seededPools(r, c));
            seededPoolText += "\n";
        }
    }

    std::string RaceLine() const {
        char line[512];
        const auto& pools = state.PoolAmounts;
        std::uint64_t cells = 1469598103934665603ull;
        for (int r = 0; r < 12; ++r)
            for (int c = 1; c <= 27; ++c) cells = Fnv(&pools(r, c), sizeof(std::int32_t), cells);
        std::snprintf(line, sizeof line,
                      "%s f%d d%d s%d c%d pools %d %d %d %d %d cells %016llx fav %d order %d %d %d "
                      "cash %d %d %d %d bets %d frames %d\n",
                      state.RaceId.c_str(), state.FieldSize, state.RaceFurlongs,
                      static_cast<int>(state.TrackSurface), static_cast<int>(state.RaceCondition),
                      state.WinPool, state.PlacePool, state.ShowPool, state.QuinellaPool, state.ExactaPool,
                      static_cast<unsigned long long>(cells), state.FavouriteEntry, state.RunningOrder[0],
                      state.RunningOrder[1], state.RunningOrder[2], state.PlayerCash[1], state.PlayerCash[2],
                      state.PlayerCash[3], state.PlayerCash[4], state.BetCount, state.FrameTotal);
        return line;
    }

    FakeDialogs dialogs_;
    FakeSound sound_;
    FakePrinter printer_;
    FakeHelp help_;
    SeededRandom random_;
    Ports ports_;
};

}  // namespace verdano::testing
