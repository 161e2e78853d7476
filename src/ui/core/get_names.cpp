/*
 * Asks for the number of human players with a two by two grid of buttons. A click passes the
 * choice to ChooseHumanPlayers with the game state and ports, then accepts the dialog, so the
 * choice is already made when the caller carries on.
 */
#include "ui/core/get_names.h"

#include <QGridLayout>
#include <QPushButton>

#include "game/new_game.h"
#include "ui/core/dialog_util.h"

namespace verdano {

GetNames::GetNames(GameState& state, Ports& ports, QWidget* parent)
    : QDialog(parent, NoCloseBoxFlags()), state_(state), ports_(ports) {
    setObjectName("GetNames");
    setWindowTitle("How Many Human Players?");
    auto* layout = new QGridLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(16, 16, 16, 16);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::number(i + 1), this);
        button->setObjectName(QString("Command1(%1)").arg(i));
        button->setFixedSize(140, 80);  // wide enough for the whole caption
        QFont f = button->font();
        f.setPointSize(24);
        f.setBold(true);
        button->setFont(f);
        layout->addWidget(button, i / 2, i % 2);
        // The index is passed, not the caption: the button marked 3 sits at row 1, column 0 and
        // passes 2.
        connect(button, &QPushButton::clicked, this, [this, i] {
            ChooseHumanPlayers(state_, ports_, i);
            accept();
        });
        if (i == 0) button->setFocus();
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(this);
}

}  // namespace verdano
