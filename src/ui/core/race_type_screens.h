// Opens the real "Current Settings" window for the settings step.
#pragma once

#include "game/settings.h"

class QWidget;

namespace verdano {

class QtSettingsScreens : public SettingsScreens {
public:
    QtSettingsScreens(MeetingState& state, QWidget* parent) : state_(state), parent_(parent) {}
    void ShowRaceType() override;

private:
    MeetingState& state_;
    QWidget* parent_;
};

}  // namespace verdano
