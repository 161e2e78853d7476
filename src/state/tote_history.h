// What the tote remembers of one race while the exotic wagers are open: the
// win odds at each stage of the betting, as the people left the windows and
// at the off, and the odds each ticket was bought at. Memory only: never in
// a saved game.
#pragma once

#include <string>
#include <vector>

#include "platform/table.h"

namespace verdano {

// One look at the board: every runner's odds-to-one on the net win pool.
struct OddsStage {
    enum class Kind { Opened, Seat, Off };
    Kind What = Kind::Opened;
    int Seat = 0;  // the seat whose bets the stage follows (Kind::Seat)
    Table<float, 0, 11> Ratio{};

    bool operator==(const OddsStage&) const = default;
};

// A ticket's odds as it was sold and as the betting closed: win odds ("4-1")
// for win, place and show, the $2 probable payoff ("$24.60") for a quinella
// or exacta. Final stays empty until the off.
struct TicketOdds {
    std::string Bought;
    std::string Final;

    bool operator==(const TicketOdds&) const = default;
};

struct ToteHistory {
    // The handicapper's line by entry index ("5-2"), made as the window opened.
    std::vector<std::string> MorningLine;
    // In the order they were taken: the window's opening, each seat after
    // its latest bets (a seat betting again moves to the end), the off.
    std::vector<OddsStage> Stages;
    // The board as the last person left the windows (Start Race pressed).
    bool PeopleClosed = false;
    Table<float, 0, 11> PeopleClosedRatio{};
    // By bet index, beside BetSlips.
    std::vector<TicketOdds> BetOdds;

    bool operator==(const ToteHistory&) const = default;
};

}  // namespace verdano
