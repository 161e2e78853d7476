// The Bets window ("Bets Placed"): one seat's bets at a time, with their
// winnings when BetsViewMode is 2. The opener sets the mode first.
#pragma once

#include <QDialog>

#include "state/game_state.h"
#include "platform/ports.h"

class QListWidget;
class QRadioButton;

namespace verdano {

class Bets : public QDialog {
    Q_OBJECT
public:
    Bets(MeetingState& state, Ports& ports, QWidget* parent = nullptr);

    // Lists seat 1 to 4 (what a click on Option1(seat - 1) does).
    void ListSeat(int seat);

private:
    MeetingState& state_;
    Ports& ports_;
    QRadioButton* seatButtons_[4] = {};
    QListWidget* betLines_ = nullptr;
};

}  // namespace verdano
