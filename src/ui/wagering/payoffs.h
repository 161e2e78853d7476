// The results window of the race just run.
#pragma once

#include <QDialog>

#include "core/game_state.h"
#include "platform/ports.h"

namespace verdano {

class Payoffs : public QDialog {
    Q_OBJECT
public:
    Payoffs(GameState& state, Ports& ports, QWidget* parent = nullptr);

private:
    GameState& state_;
    Ports& ports_;
};

}  // namespace verdano
