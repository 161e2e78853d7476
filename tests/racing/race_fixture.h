// A field set up on the track as the race card leaves it, for the racing tests.
#pragma once

#include <vector>

#include "state/game_state.h"
#include "support/temp_dir.h"

namespace verdano::testing {

// Puts the horses in RaceField and at the start, as after the draw.
inline void SetUpField(MeetingState& state, const std::vector<HorseRecord>& horses, int furlongs) {
    state.FieldSize = static_cast<std::int16_t>(horses.size());
    state.RaceFurlongs = static_cast<std::int16_t>(furlongs);
    state.FrameNo = 0;
    state.FrameTotal = 0;
    const std::int16_t phases[12] = {1, 0, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
    for (int i = 0; i < 12; ++i) {
        state.GaitPhase[i] = phases[i];
        state.FurlongsRun[i] = 0;
        state.HorseX[i] = 0;
        state.View.Image2[i] = TrackImage{};
    }
    state.CallMade.Fill(0);
    const int lane = 108 / state.FieldSize;
    for (int i = 0; i < state.FieldSize; ++i) {
        state.RaceField[i] = horses[static_cast<std::size_t>(i)];
        state.View.Image2[i].Top = lane * i + 8;
        state.View.Image2[i].Visible = true;
    }
}

// A field of n horses with ratings that differ, so races are not all ties.
inline std::vector<HorseRecord> MixedHorses(int n) {
    std::vector<HorseRecord> horses;
    for (int k = 1; k <= n; ++k) {
        HorseRecord h = MakeHorse(k, "Runner " + std::to_string(k), k % 3 == 0 ? "G" : k % 3 == 1 ? "B" : "R");
        for (int j = 1; j <= 6; ++j) h.Furlong6f[j] = static_cast<std::int16_t>(8 + (k * 3 + j) % 9);
        for (int j = 1; j <= 8; ++j) h.Furlong8f[j] = static_cast<std::int16_t>(8 + (k * 5 + j) % 9);
        h.Consistency = static_cast<std::int16_t>(6 + k % 5);
        horses.push_back(h);
    }
    return horses;
}

}  // namespace verdano::testing
