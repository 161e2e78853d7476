// The tote board of the entries window: the live win odds of every runner
// and the pool on view with its title, total and a figure per runner.
#pragma once

#include <string>

#include "state/game_state.h"

namespace verdano {

// Odds-to-one as the board posts them: "9-2", "5-1", "1-9", "99-1".
std::string OddsText(float oddsToOne);

// The least odds the tote closes at, 1-20. A runner holding more than the
// net win pool would otherwise close below nothing ("-0.20"), which no
// reader of the history can take.
inline constexpr float kLeastOdds = 0.05f;

// (WinPool - w) / w for runner entry, in single precision; w its win money.
// Never below kLeastOdds: odds above it are the ratio itself.
float WinOddsRatio(const GameState& state, int entry);

// The board's odds for one runner. A runner with no win money shows the
// longest odds instead of dividing by nothing.
std::string WinOddsText(const GameState& state, int entry);

// One pool as the window shows it; view is a pool column (1 = win).
struct PoolView {
    std::string Title;                  // Label3
    std::string Total;                  // Label7
    Table<std::string, 0, 11> Figures{};  // Label5(i), runners 0 .. field - 1
};
PoolView ShowPoolView(const GameState& state, int view);

// The figure beside one runner: money for win, place and show, the $2 price
// for a quinella or exacta, " --- " where the cell holds nothing. A price
// below 2.10 shows as the 2.10 the results pay for it.
std::string PoolFigure(const GameState& state, int view, int entry);

// The arrows run win, place, show, the quinellas, the exactas, and round.
int NextPoolView(int view, int fieldSize);
int PreviousPoolView(int view, int fieldSize);

}  // namespace verdano
