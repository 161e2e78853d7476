// The entries window: the runners, their odds and the betting.
#pragma once

#include <QDialog>

#include "core/game_state.h"
#include "platform/ports.h"

namespace verdano {

class Entries : public QDialog {
    Q_OBJECT
public:
    Entries(GameState& state, Ports& ports, QWidget* parent = nullptr);

private:
    GameState& state_;
    Ports& ports_;
};

}  // namespace verdano
