/*
 * Makes one win bet for a computer seat: each function checks that the seat can bet, settles an
 * amount and a runner, and hands them to RecordBet with view 1, the Win pool. The handicapper also
 * needs the field's history, from which it takes the lowest average finish frame.
 */
#include "wagering/computer_bettors.h"

#include <algorithm>

#include "platform/numbers.h"
#include "wagering/bets.h"

namespace verdano {
namespace {

// Never more than the seat holds, never under the $2 minimum.
int WithinCash(int amount, std::int32_t cash) {
    // A seat short of the wanted amount drops to $2 rather than betting all it has: $99 against a
    // wanted $100 bets $2.
    if (cash < amount) amount = 2;
    return std::max(amount, 2);
}

bool CanComputerBet(const GameState& state, int seat) {
    return state.PlayerCash[seat] >= 2 && state.BetCount < kMaxBets;
}

}  // namespace

bool ComputerBetRandom(GameState& state, Random& random) {
    if (!CanComputerBet(state, 2)) return false;
    const std::int32_t cash = state.PlayerCash[2];
    const int amount = WithinCash(cash > 9999 ? 500 : 100, cash);
    // Relies on a draw from 0 up to but not including 1: with 8 runners, 0.5 gives entry 4.
    const int runner = Int(random.Next() * static_cast<float>(state.FieldSize));
    RecordBet(state, 2, amount, 1, runner);
    return true;
}

bool ComputerBetFavourite(GameState& state) {
    if (!CanComputerBet(state, 3)) return false;
    const std::int32_t cash = state.PlayerCash[3];
    const int amount = WithinCash(cash >= 1000 ? 500 : 100, cash);
    RecordBet(state, 3, amount, 1, state.FavouriteEntry);
    return true;
}

FieldHistory ComputeAverageFinishFrames(const GameState& state, Dialogs& dialogs,
                                        std::string_view raceCode) {
    FieldHistory history = ReadFieldHistory(state, raceCode);
    if (history.Exists && !history.ReadOk)
        dialogs.Message(kHistoryOpenError, kHistoryOpenErrorTitle, Icon::Exclamation);
    return history;
}

HandicapPick ChooseHandicapRunner(Table<std::int16_t, 0, 11> aff, int fieldSize,
                                  std::string_view raceCode) {
    // The code is compared with its two trailing spaces; without them a six-furlong race would get
    // the 244 default.
    const std::int16_t fallback = raceCode == "6f  " ? 180 : 244;
    HandicapPick pick;
    int& best = pick.Best;
    int& second = pick.Second;
    for (int i = 0; i < fieldSize; ++i) {
        // The table is passed by value, so these defaults never reach the caller's history.
        if (aff[i] == 0) aff[i] = fallback;
        // At i = 0 runner 1 is read before it has its default.
        if (aff[best] < aff[i] || i == best) {
            if (!(aff[second] < aff[i] || i == second)) second = i;
        } else {
            // Fewer frames is better, and a tie goes to the later runner. Averages 185, 180, 190
            // make entry 1 best and entry 0 second, a gap of 5.
            second = best;
            best = i;
        }
    }
    pick.Gap = aff[second] - aff[best];
    return pick;
}

int HandicapAmount(std::int32_t cash, int gap) {
    int amount = cash < 20000 ? std::min(gap * 200, 2000) : std::min(gap * 500, 5000);
    if (amount == 0) amount = 100;
    // A gap of 5 asks for $1,000; a seat with $800 bets $100 instead, and one with $60 falls to $2
    // in WithinCash.
    if (cash < amount) amount = 100;
    return WithinCash(amount, cash);
}

bool ComputerBetHandicap(GameState& state, Dialogs& dialogs) {
    // Checked before the history is read, so a seat that cannot bet costs no reading and brings no
    // error message.
    if (!CanComputerBet(state, 4)) return false;
    return ComputerBetHandicap(state, dialogs, ReadFieldHistory(state, RaceCode(state)));
}

bool ComputerBetHandicap(GameState& state, Dialogs& dialogs, const FieldHistory& history) {
    if (!CanComputerBet(state, 4)) return false;
    // The averages read before an error are used all the same.
    if (history.Exists && !history.ReadOk)
        dialogs.Message(kHistoryOpenError, kHistoryOpenErrorTitle, Icon::Exclamation);
    const HandicapPick pick =
        ChooseHandicapRunner(history.AverageFinishFrame, state.FieldSize, RaceCode(state));
    RecordBet(state, 4, HandicapAmount(state.PlayerCash[4], pick.Gap), 1, pick.Best);
    return true;
}

}  // namespace verdano
