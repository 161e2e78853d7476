// The "Current Settings" window: the next race's distance, surface, field
// and conditions, accepted with OK or redrawn with Random Settings.
#pragma once

#include <QDialog>

#include "game/settings.h"

class QLabel;
class QPushButton;

namespace verdano {

class RaceType : public QDialog {
    Q_OBJECT
public:
    RaceType(MeetingState& state, QWidget* parent = nullptr);

public slots:
    // No close box; Escape is OK, the one way out that keeps the settings.
    void reject() override;

private:
    RaceTypeForm form_;
};

}  // namespace verdano
