// "How Many Human Players?": four large number buttons and no close box.
#pragma once

#include <QDialog>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

class GetNames : public QDialog {
    Q_OBJECT
public:
    GetNames(GameState& state, Ports& ports, QWidget* parent = nullptr);

public slots:
    // The only way out is one of the four buttons.
    void reject() override {}

private:
    GameState& state_;
    Ports& ports_;
};

}  // namespace verdano
