// Opens the real windows of starting, saving and loading a game.
#pragma once

#include "game/new_game.h"

class QWidget;

namespace verdano {

class QtSetupScreens : public SetupScreens {
public:
    QtSetupScreens(MeetingState& state, Ports& ports, QWidget* parent)
        : state_(state), ports_(ports), parent_(parent) {}
    void ShowSaveWindow() override;
    bool ShowLoadWindow() override;
    void ShowGetNames() override;
    void ShowEditName() override;

private:
    MeetingState& state_;
    Ports& ports_;
    QWidget* parent_;
};

}  // namespace verdano
