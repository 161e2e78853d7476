// The SaveLoad window: "Save a Game" or "Load a Game" in one of the eight
// slots of SAVED.VD, named in the game-name box.
#pragma once

#include <QDialog>

#include "game/saved_games.h"

class QLineEdit;
class QPushButton;

namespace verdano {

class SaveLoad : public QDialog {
    Q_OBJECT
public:
    SaveLoad(MeetingState& state, Ports& ports, SaveLoadForm::Mode mode, QWidget* parent = nullptr);

    // True when a game was loaded.
    bool Loaded() const { return form_.Loaded; }
    // The side file that keeps more of the game by its slot.
    void SetCompanion(SavedGameCompanion* companion) { form_.Companion = companion; }
    // Does not open when the slots could not be read (the player has been told).
    int exec() override;

public slots:
    // No close box; Escape is the Cancel button.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PressAction();
    void CloseIfDone();

    SaveLoadForm form_;
    QLineEdit* gameNameBox_ = nullptr;
};

}  // namespace verdano
