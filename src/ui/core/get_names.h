// "How Many Human Players?": four large number buttons and no close box,
// and below them the kind of game: an open meeting (chosen first) or a season.
#pragma once

#include <QDialog>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"

class QRadioButton;

namespace verdano {

class GetNames : public QDialog {
    Q_OBJECT
public:
    GetNames(MeetingState& state, Ports& ports, QWidget* parent = nullptr);
    // The game chosen, as GameChoice numbers it.
    int GameChoiceMade() const;

public slots:
    // The only way out is one of the four buttons.
    void reject() override {}

private:
    MeetingState& state_;
    Ports& ports_;
    std::vector<QRadioButton*> kinds_;
};

}  // namespace verdano
