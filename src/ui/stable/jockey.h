// The jockey window ("Jockey's Instructions"): three orders, Cancel and OK.
#pragma once

#include <QDialog>

#include "state/game_state.h"

class QRadioButton;

namespace verdano {

class Jockey : public QDialog {
    Q_OBJECT
public:
    explicit Jockey(MeetingState& state, QWidget* parent = nullptr);

public slots:
    // Escape cancels, as "&Cancel" does.
    void reject() override;

private:
    MeetingState& state_;
    QRadioButton* orders_[3] = {};
};

}  // namespace verdano
