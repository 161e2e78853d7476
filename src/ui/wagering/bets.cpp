/*
 * Shows the bets of one seat at a time beside four seat buttons. A click on a button calls
 * ListSeat, which empties the list and fills it again from the shared MeetingState: the ordinary
 * bets first, then the exotic and multi-race tickets when ExoticWagers is on.
 */
#include "ui/wagering/bets.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "wagering/bets_report.h"
#include "wagering/exotic_pools.h"
#include "wagering/multi_race_pools.h"

namespace verdano {

namespace {

// A seat's name shows whole, up to its 20 characters: a wide one is set a
// little smaller rather than cut.
void FitSeatName(QRadioButton* seat) {
    // The seat's geometry must be set before this runs, since its width is the limit. A font sized
    // in pixels reports a point size of -1 and is left alone. The steps are a quarter point and
    // stop at 6, so a very wide name could still be cut.
    QFont font = seat->font();
    if (font.pointSizeF() <= 0) return;
    while (font.pointSizeF() > 6.0 && seat->sizeHint().width() > seat->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        seat->setFont(font);
    }
}

}  // namespace

Bets::Bets(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports) {
    setObjectName("Bets");
    setWindowTitle("Bets Placed");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    for (int k = 0; k < 4; ++k) {
        seatButtons_[k] = new QRadioButton(Latin1(state_.PlayerNames[k + 1]), this);
        seatButtons_[k]->setObjectName(QString("Option1(%1)").arg(k));
        seatButtons_[k]->setGeometry(16, 24 + 40 * k, 184, 28);
        FitSeatName(seatButtons_[k]);
        // Buttons count from 0 and seats from 1, so button 0 lists seat 1, whose name is
        // PlayerNames[1].
        connect(seatButtons_[k], &QRadioButton::clicked, this, [this, k] { ListSeat(k + 1); });
    }

    betLines_ = new QListWidget(this);
    betLines_->setObjectName("List1");
    betLines_->setAccessibleName("Bets");
    betLines_->setFont(FixedPitchFont());
    betLines_->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches the lines, so a screen reader reads the totals and the bankroll.
    betLines_->setFocusPolicy(Qt::StrongFocus);
    betLines_->setGeometry(208, 16, 392, 388);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    ok->setGeometry(32, 348, 110, 40);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(616, 420);
    seatButtons_[0]->setChecked(true);
    // setChecked does not emit clicked, so the first seat has to be listed by hand.
    ListSeat(1);
    ShowLabelsAsPlainText(this);
    CentreOnScreen(this);
}

void Bets::ListSeat(int seat) {
    betLines_->clear();
    QStringList totals;
    for (const auto& line : BetsListLines(state_, seat)) {
        betLines_->addItem(Latin1(line));
        if (line.find("TOTAL ") != std::string::npos) totals << Latin1(line).simplified();
    }
    if (state_.ExoticWagers)
        for (const auto& line : ExoticTicketLines(state_, seat, state_.BetsViewMode == 2))
            betLines_->addItem(Latin1(line));
    if (state_.ExoticWagers)
        for (const auto& line : MultiTicketLines(state_, seat)) betLines_->addItem(Latin1(line));
    // Runs once the last ticket line is in, so that it covers the whole list.
    MarkSpacerLines(betLines_);
    // Said as the list takes the focus, before its first line.
    betLines_->setAccessibleDescription(totals.join("; "));
}

}  // namespace verdano
