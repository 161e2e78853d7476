// The read-out keys F2 to F7 of a window: each says one thing about the
// state (the cash, the tickets, a runner, the pools, the order, the
// winnings) to the screen reader and, when it is on, in the caller's voice.
#pragma once

#include <functional>
#include <initializer_list>

#include "game/state_readout.h"
#include "state/game_state.h"

class QWidget;

namespace verdano {

// What a read-out is about in the window at the moment the key is pressed.
struct ReadoutSubject {
    const MeetingState* State = nullptr;
    int Seat = 1;
    int Entry = -1;  // the runner in focus, or none
    int View = 1;    // the pool on view
};

// The seat a window speaks for: the seat betting, or seat 1.
int ReadoutSeat(const MeetingState& state);

// The sentence a key gives; empty when it has nothing to say there.
std::string ReadoutText(Readout key, const ReadoutSubject& subject);

// Binds the keys given to the window; subject is asked at each press.
void InstallReadoutKeys(QWidget* window, std::initializer_list<Readout> keys,
                        std::function<ReadoutSubject()> subject);

}  // namespace verdano
