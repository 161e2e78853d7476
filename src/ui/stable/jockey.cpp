/*
 * Builds the dialog that asks for one of three orders to the jockey and puts the answer in the
 * shared MeetingState. A click on a choice is stored at once, not on OK, so OK merely closes the
 * window, while Cancel and Escape have to go through reject(), which calls CancelJockey before the
 * dialog ends.
 */
#include "ui/stable/jockey.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "stable/jockey.h"
#include "ui/core/dialog_util.h"

namespace verdano {

Jockey::Jockey(MeetingState& state, QWidget* parent) : QDialog(parent, NoCloseBoxFlags()), state_(state) {
    setObjectName("Jockey");
    setWindowTitle("Jockey's Instructions");
    LoadJockey(state_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 12);
    layout->setSpacing(8);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        orders_[i] = new QRadioButton(kJockeyChoices[i], this);
        orders_[i]->setObjectName(QString("Option1(%1)").arg(i));
        group->addButton(orders_[i], i);
        layout->addWidget(orders_[i]);
        connect(orders_[i], &QRadioButton::clicked, this, [this, i] { ChooseJockeyOrder(state_, i); });
    }
    // The order OK gives when nothing is chosen is the one shown chosen.
    QRadioButton* given = orders_[state_.JockeyOrders + 1];
    // JockeyOrders has to lie between -1 and 1 here: -1 marks button 0 and 1 marks button 2, and
    // another value would index outside the array. setChecked does not emit clicked, so showing
    // the choice stores nothing.
    given->setChecked(true);
    given->setFocus();

    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Command2");
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(ok);
    layout->addSpacing(6);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &Jockey::reject);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(this);
}

void Jockey::reject() {
    CancelJockey(state_);
    QDialog::reject();
}

}  // namespace verdano
