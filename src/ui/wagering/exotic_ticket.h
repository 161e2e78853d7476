// The exotic ticket window, opened from the entries: the pool, the way to
// bet, the runners of each place and the dollars a combination, with the
// combinations and the cost shown before the ticket is placed.
#pragma once

#include <QDialog>

#include "state/game_state.h"
#include "platform/ports.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace verdano {

class ExoticTicketWindow final : public QDialog {
public:
    ExoticTicketWindow(MeetingState& state, Ports& ports, QWidget* parent = nullptr);

private:
    void ShowQuote();
    void Place();

    MeetingState& state_;
    Ports& ports_;
    QComboBox* pool_ = nullptr;
    QComboBox* way_ = nullptr;
    QLineEdit* places_[4] = {};
    QLabel* placeLabels_[4] = {};
    QLineEdit* unit_ = nullptr;
    QLabel* quote_ = nullptr;
};

}  // namespace verdano
