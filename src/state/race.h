// The race model's two sides: what a race is run from (the field, the
// distance and surface, the furlong ratings and starting strides fixed before
// the betting) and the race as run, frame by frame.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "horses/horse_record.h"
#include "platform/table.h"

namespace verdano {

enum class Surface { Dirt, Turf };
enum class RaceClass { Allowance, AllowanceMaiden, Claiming, ClaimingMaiden, Stakes };

// Everything the race model reads. A run from the same inputs and the same
// draws is the same race, whoever runs it and wherever.
struct RaceInputs {
    std::int16_t FieldSize = 12;
    std::int16_t RaceFurlongs = 8;
    Surface TrackSurface = Surface::Dirt;
    RaceClass RaceCondition = RaceClass::Allowance;
    Table<HorseRecord, 0, 11> RaceField{};
    // Each entry's rating for every furlong of this race, and the stride
    // phase it leaves the gate in.
    Table2<std::int16_t, 0, 12, 0, 11> FurlongRating{};
    Table<std::int16_t, 0, 11> GaitPhase{};
    // Racing luck: the day's chances run with the race (racing/racing_luck.h).
    // Off, the race is the classic one, draw for draw.
    bool RacingLuck = false;
    // The player's entered horse (-1: none) and the jockey's orders as they
    // stood after the ratings were fixed: with Racing Luck they also decide
    // how the pace treats it.
    std::int16_t RiddenEntry = -1;
    std::int16_t RiddenOrders = 0;

    bool operator==(const RaceInputs&) const = default;
};

// Per-frame positions of the twelve entries, frames 1 to Frames(). Holds 400
// frames like the game always has, and grows when a race needs more.
class FrameTable {
public:
    static constexpr int kStandardFrames = 400;
    FrameTable() { rows_.resize(kStandardFrames); }
    std::int16_t& operator()(int frame, int entry) {
        assert(frame >= 1 && frame <= Frames() && entry >= 0 && entry <= 11);
        return rows_[static_cast<std::size_t>(frame - 1)][static_cast<std::size_t>(entry)];
    }
    std::int16_t operator()(int frame, int entry) const {
        assert(frame >= 1 && frame <= Frames() && entry >= 0 && entry <= 11);
        return rows_[static_cast<std::size_t>(frame - 1)][static_cast<std::size_t>(entry)];
    }
    int Frames() const { return static_cast<int>(rows_.size()); }
    // Makes room for frame; new frames start at 0.
    void EnsureFrame(int frame) {
        if (frame > Frames()) rows_.resize(static_cast<std::size_t>(frame) + 100);
    }
    void Clear() {
        rows_.assign(kStandardFrames, {});
    }
    bool operator==(const FrameTable&) const = default;

private:
    std::vector<std::array<std::int16_t, 12>> rows_;
};

// The race as the model ran it: where each entry stands and which stride
// picture it shows in every frame, and the frame each one came home in.
struct RaceRun {
    FrameTable RunX;
    FrameTable RunSprite;
    Table<std::int16_t, 0, 11> HorseFinishFrame{};
    std::int16_t FrameTotal = 0;
    // What each runner's trip showed with Racing Luck on (TripNote bits);
    // all 0 without it.
    Table<std::uint8_t, 0, 11> Trip{};

    bool operator==(const RaceRun&) const = default;
};

}  // namespace verdano
