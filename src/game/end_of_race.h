// The race run out on the main window, tick by tick, and what happens when
// the last horse is home: the history, the bets, the track record, the
// owner's purse share, the meeting's log and the results.
#pragma once

#include "game/race_caller.h"
#include "platform/ports.h"
#include "racing/playback.h"
#include "state/game_state.h"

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
    // Whoever follows the race as it runs (the race caller), or none.
    virtual RaceListener* Listener() { return nullptr; }
};

// One Timer2 tick: shows frame FrameNo + 1 and makes the calls it brings.
// At the last frame runs the end of the race. True when the race is over.
bool PlaybackTick(MeetingState& state, Ports& ports, PlaybackScreens& screens);

// Everything after the last frame, in order: sound, official order, race
// history, buttons, bets, track record, the owner's purse share, menus, the
// results window and what follows its OK.
void RunEndOfRace(MeetingState& state, Ports& ports, PlaybackScreens& screens);

// Once the results window of the race just run has closed: the claims its OK
// reports (reported here when no window did, as in a game without windows),
// and only then the race's point in the meeting's log, so that the point
// holds the price paid for the owner's horse claimed away.
void CloseRaceResults(MeetingState& state, Dialogs& dialogs);

// Works out the purse share of the single human owner's entered horse into
// OwnerPurseWon and FinishWord, from the places posted on the board: 60, 22,
// 12 or 6 per cent of the purse for a first to fourth place.
void WorkOutOwnerPurseShare(MeetingState& state);

// Pays a share won: sound 4, the congratulations and the cash.
void PayOwnerPurseShare(MeetingState& state, Ports& ports);

}  // namespace verdano
