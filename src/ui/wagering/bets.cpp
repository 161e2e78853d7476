/*
 * Shows the bets of one seat at a time beside four seat buttons. The constructor builds the
 * controls and lists seat 1; a click on another button calls ListSeat, which rebuilds the list
 * from the game state. Nothing here changes a bet.
 */
#include "ui/wagering/bets.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "wagering/bets_report.h"

namespace verdano {

namespace {

// A seat's name shows whole, up to its 20 characters: a wide one is set a
// little smaller rather than cut.
void FitSeatName(QRadioButton* seat) {
    QFont font = seat->font();
    // A font sized in pixels reports a point size of -1 and is left alone.
    if (font.pointSizeF() <= 0) return;
    // The size hint counts the button's indicator as well as the name, and width() is meaningful
    // only once the geometry is set. Shrinking stops at 6 points.
    while (font.pointSizeF() > 6.0 && seat->sizeHint().width() > seat->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        seat->setFont(font);
    }
}

}  // namespace

Bets::Bets(GameState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports) {
    setObjectName("Bets");
    setWindowTitle("Bets Placed");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    for (int k = 0; k < 4; ++k) {
        // PlayerNames is read from index 1, so Option1(2) stands for seat 3.
        option1_[k] = new QRadioButton(Latin1(state_.PlayerNames[k + 1]), this);
        option1_[k]->setObjectName(QString("Option1(%1)").arg(k));
        option1_[k]->setGeometry(16, 24 + 40 * k, 184, 28);
        FitSeatName(option1_[k]);
        connect(option1_[k], &QRadioButton::clicked, this, [this, k] { ListSeat(k + 1); });
    }

    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setAccessibleName("Bets");
    list1_->setFont(FixedPitchFont());
    list1_->setSelectionMode(QAbstractItemView::NoSelection);
    list1_->setFocusPolicy(Qt::NoFocus);
    list1_->setGeometry(208, 16, 392, 388);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    ok->setGeometry(32, 348, 110, 40);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(616, 420);
    option1_[0]->setChecked(true);
    // setChecked does not emit clicked, so the first seat has to be listed by hand.
    ListSeat(1);
    ShowLabelsAsPlainText(this);
    CentreOnScreen(this);
}

void Bets::ListSeat(int seat) {
    list1_->clear();
    for (const auto& line : BetsListLines(state_, seat)) list1_->addItem(Latin1(line));
    MarkSpacerLines(list1_);
}

}  // namespace verdano
