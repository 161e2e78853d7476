// The stable window ("Enter a Horse from your Stable in this Race"): the
// owned horses in two columns of five, their entry buttons, None and the
// four small buttons. It shows what the StablePresenter holds.
#pragma once

#include <QDialog>

#include "state/game_state.h"
#include "platform/ports.h"
#include "stable/stable.h"
#include "ui/stable/stable_screens.h"

class QLabel;
class QPushButton;

namespace verdano {

class ClickableLabel;

class Stable : public QDialog {
    Q_OBJECT
public:
    Stable(MeetingState& state, Ports& ports, QWidget* parent = nullptr, const RaceSetup* setup = nullptr);

    StablePresenter& Presenter() { return presenter_; }

public slots:
    // Left only through an entry or "None": Escape is "None".
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateRaceLabels();
    void CreateHorseRow(int row);
    void CreateSmallButtons();
    void Render();

    QtStableScreens screens_;
    StablePresenter presenter_;
    ClickableLabel* horsePictures_[10] = {};
    ClickableLabel* horseNames_[10] = {};
    ClickableLabel* horseRecords_[10] = {};
    QPushButton* entryButtons_[10] = {};
    QLabel* raceLabels_[3] = {};
};

}  // namespace verdano
