/*
 * Asks for the number of human players and the kind of game in one window. A number button both
 * chooses and closes: it hands its index to ChooseHumanPlayers and accepts. The radio buttons act
 * on nothing themselves, so the caller asks GameChoiceMade for the kind once the window has
 * closed.
 */
#include "ui/core/get_names.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "game/new_game.h"
#include "game/season.h"
#include "ui/core/dialog_util.h"

namespace verdano {

GetNames::GetNames(MeetingState& state, Ports& ports, QWidget* parent)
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
        // Two by two: button "3" has i = 2 and lands in row 1, column 0. The index, not the
        // caption, is what ChooseHumanPlayers receives, so "3" passes 2.
        layout->addWidget(button, i / 2, i % 2);
        connect(button, &QPushButton::clicked, this, [this, i] {
            ChooseHumanPlayers(state_, ports_, i);
            accept();
        });
        if (i == 0) button->setFocus();
    }
    // The kind of game, read when a number button closes the window.
    auto* kinds = new QGroupBox("Game", this);
    kinds->setObjectName("Frame1");
    auto* column = new QVBoxLayout(kinds);
    const auto captions = GameChoice::Captions();
    for (std::size_t k = 0; k < captions.size(); ++k) {
        auto* option = new QRadioButton(QString::fromStdString(captions[k]), kinds);
        option->setObjectName(QString("Option1(%1)").arg(k));
        option->setChecked(static_cast<int>(k) == GameChoice::kDefault);
        column->addWidget(option);
        // Kept in caption order, since GameChoiceMade returns the position in this list as the
        // choice.
        kinds_.push_back(option);
    }
    layout->addWidget(kinds, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(this);
}

int GetNames::GameChoiceMade() const {
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        if (kinds_[k]->isChecked()) return static_cast<int>(k);
    return GameChoice::kDefault;
}

}  // namespace verdano
