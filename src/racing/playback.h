// The race shown on the main window, one precomputed frame per Timer2 tick:
// the calls at the furlong poles, the winner's time at the wire, the official
// finish.
#pragma once

#include <string>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {


// Race-clock text for a number of frames (25/56 of a second each):
// "  22.32" under a minute, "1:13.66" from one minute on.
std::string SplitTimeText(int frames);

// A number of lengths as the calls store it: single precision, decimal, with a
// leading blank (" 1.5").
std::string LengthsText(float lengths);

// Shows frame FrameNo + 1 and makes the calls it brings. True when that
// was the last frame: the race is over and its end is to run.
bool ShowNextFrame(MeetingState& state, Ports& ports);

// The call at pole CallNo from the positions of frame FrameNo: running order,
// the first four on the board, CallPositions, CallLengths and CallFrame.
void RecordCall(MeetingState& state);

// The official order: earlier finishers first; of two home in the same frame
// the one further past the wire. Posts the first four and the last call's places.
void SettleFinishOrder(MeetingState& state);

}  // namespace verdano
