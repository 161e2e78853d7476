// "Edit Player Names": the four seats' names, Enter moving to the next box.
#pragma once

#include <QDialog>

#include "game/new_game.h"

class QLineEdit;

namespace verdano {

class EditName : public QDialog {
    Q_OBJECT
public:
    EditName(MeetingState& state, QWidget* parent = nullptr);

public slots:
    // Escape and the close box keep the names shown, as OK does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectForFocus(int box);

    EditNameForm form_;
    QLineEdit* nameBoxes_[4] = {};
};

}  // namespace verdano
