// The morning line: the track handicapper's odds for each runner, made only
// from what the player can read too (the record and the form book's speed
// figures from the history), never from the horses' hidden ratings. The
// line's implied chances add up to about 1.25, as a track makes them, in
// the usual steps of the board (4-5, 6-5, 5-2, 7-2, 12-1, 30-1 ...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/form_book.h"
#include "state/game_state.h"

namespace verdano {

// What the handicapper reads of one runner.
struct LineRunner {
    int Starts = 0, Firsts = 0, Seconds = 0, Thirds = 0;
    std::int64_t Earnings = 0;
    std::vector<int> Figures;  // speed figures of its newest starts that have one, newest first
};

struct LineOdds {
    int Numerator = 1, Denominator = 1;  // "5-2" is 5 and 2
    std::string Text;
    double Chance() const { return static_cast<double>(Denominator) / (Numerator + Denominator); }
};

// How many of a runner's newest starts the line reads.
inline constexpr int kLineFigures = 4;
// The sum of the line's implied chances the handicapper aims at.
inline constexpr double kLineOverround = 1.25;
// The chances a line gives before the overround, at most and at least.
inline constexpr double kLineMostChance = 0.6;
inline constexpr double kLineLeastChance = 0.02;

// The line of a field, runner by runner in the order given.
std::vector<LineOdds> MakeMorningLine(const std::vector<LineRunner>& field);

// What the player can read of each runner of the race: its record from the
// horse file and its figures from its form (one form per entry index).
std::vector<LineRunner> LineRunners(const RaceInputs& race, const std::vector<HorseForm>& forms);

// The line of the race in the entries window, its forms read from the
// history in the game directory; ok is false when the history is there but
// cannot be read (the line is then made from the records alone).
std::vector<LineOdds> ReadMorningLine(const GameState& state, bool& ok);

// Makes the race's line as the entries window opens and keeps its texts
// with the tote (Tote.MorningLine). False when the history could not be
// read, which the entries window already tells the player of.
bool TakeMorningLine(GameState& state);

// The sum of the implied chances, the track's overround.
double ImpliedChanceSum(const std::vector<LineOdds>& line);

}  // namespace verdano
