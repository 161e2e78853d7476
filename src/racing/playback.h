// The race shown on the main window, one precomputed frame per Timer2 tick:
// the calls at the furlong poles, the winner's time at the wire, the official
// finish and what happens when the last horse is home.
#pragma once

#include <string>

#include "core/game_state.h"
#include "platform/ports.h"

namespace verdano {

// The windows the end of a race opens; the main window implements it.
class PlaybackScreens {
public:
    virtual ~PlaybackScreens() = default;
    // Shows the main window as the state holds it now (track, board, buttons,
    // menus) and brings the timers in line. The end of the race calls it as
    // Timer2 stops and again before every box and window it opens.
    virtual void RepaintTrack() = 0;
    // The results window, modal: what the Results button opens.
    virtual void ShowResults() = 0;
};

// Race-clock text for a number of frames (25/56 of a second each):
// "  22.32" under a minute, "1:13.66" from one minute on.
std::string SplitTimeText(int frames);

// A number of lengths as the calls store it: single precision, decimal, with a
// leading blank (" 1.5").
std::string LengthsText(float lengths);

// One Timer2 tick: shows frame FrameNo + 1 and makes the calls it brings.
// At the last frame runs the end of the race. True when the race is over.
bool PlaybackTick(GameState& state, Ports& ports, PlaybackScreens& screens);

// The call at pole CallNo from the positions of frame FrameNo: running order,
// the first four on the board, CallPositions, CallLengths and CallFrame.
void RecordCall(GameState& state);

// The official order: earlier finishers first; of two home in the same frame
// the one further past the wire. Posts the first four and the last call's places.
void SettleFinishOrder(GameState& state);

// Everything after the last frame, in order: sound, official order, race
// history, buttons, bets, track record, the owner's purse share, menus, results.
void RunEndOfRace(GameState& state, Ports& ports, PlaybackScreens& screens);

// Works out the purse share of the single human owner's entered horse into
// OwnerPurseWon and FinishWord, from the places posted on the board: 60, 22,
// 12 or 6 per cent of the purse for a first to fourth place.
void WorkOutOwnerPurseShare(GameState& state);

// Pays a share won: sound 4, the congratulations and the cash.
void PayOwnerPurseShare(GameState& state, Ports& ports);

}  // namespace verdano
