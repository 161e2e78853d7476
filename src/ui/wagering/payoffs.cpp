/*
 * Lays out the results dialog at fixed pixel positions and passes the player's choices to the
 * presenter or to further windows. The constructor has the presenter load its ResultsView first,
 * because the caption, the price table, the lines, the list and the replay row are filled from it.
 * CreatePriceTable also composes a spoken digest in summary_, which showEvent announces after a
 * short delay. Leaving by OK or by reject() runs through Ok(), so the presenter hears of it before
 * the dialog is accepted.
 */
#include "ui/wagering/payoffs.h"

#include "ui/core/readout_keys.h"

#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QTimer>

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "ui/racing/replay_window.h"
#include "ui/wagering/bets.h"
#include "ui/wagering/tote_board.h"
#include "wagering/exotic_pools.h"

namespace verdano {

namespace {

QFont FixedPitch(int pointSize = 0) { return FixedPitchFont(pointSize); }

// Whether MakeLabel leaves a label to a screen reader or marks it as decoration.
enum class Reader { Reads, Skips };

// The parent owns the label. The object name matters beyond styling: CreatePriceTable finds its
// labels again by it, so a changed name there must change in both places.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QRect where,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, Reader reader = Reader::Reads) {
    auto* label = new QLabel(parent);
    // Kept from the reader before the reader first hears of it.
    if (reader == Reader::Skips) SetDecorative(label);
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(where);
    label->setAlignment(align);
    return label;
}

}  // namespace

// Works in two passes: the first creates the labels, the second finds them by object name, gives
// them their spoken names and collects summary_. Cell 3 * k + j holds finisher k's price in pool
// j, so the second finisher's Show price is cell 5, in Label3(5).
void Payoffs::CreatePriceTable(const ResultsView& view) {
    QFont bold = font();
    bold.setBold(true);
    QFont heading = bold;
    heading.setPointSizeF(bold.pointSizeF() * 1.2);

    // The prices' table is told once, as the window's news when it opens: its
    // heading, finishers and cells are kept from a reader, which would
    // otherwise say each finisher four times before the news.
    MakeLabel(this, "Label6", "$2 Mutual Prices:", QRect(16, 12, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
              Reader::Skips)
        ->setFont(heading);
    const char* columns[] = {"Win", "Place", "Show"};
    // Price column j starts at 340 + 86 * j, so Show spans 512 to 588, inside the window's width
    // of 606. The rows start at 44, 74 and 104, and the last ends at 128, clear of the exacta line
    // at 146.
    constexpr int kPriceLeft = 340, kPriceStep = 86, kPriceWidth = 76, kRowTop = 44, kRowStep = 30;
    for (int j = 0; j < 3; ++j) {
        QLabel* column = MakeLabel(this, QString("Label1(%1)").arg(j), columns[j],
                                   QRect(kPriceLeft + kPriceStep * j, kRowTop - 26, kPriceWidth, 22),
                                   Qt::AlignRight | Qt::AlignVCenter, Reader::Skips);
        column->setFont(bold);
    }
    for (int k = 0; k < 3; ++k) {
        QLabel* finisher = MakeLabel(this, QString("Label2(%1)").arg(k), Latin1(view.Finishers[k]),
                                     QRect(16, kRowTop + kRowStep * k, 316, 24), Qt::AlignLeft | Qt::AlignVCenter,
                                     Reader::Skips);
        finisher->setFont(FixedPitch());
        for (int j = 0; j < 3; ++j) {
            QLabel* price = MakeLabel(this, QString("Label3(%1)").arg(3 * k + j), Latin1(view.Prices[3 * k + j]),
                                      QRect(kPriceLeft + kPriceStep * j, kRowTop + kRowStep * k, kPriceWidth, 24),
                                      Qt::AlignRight | Qt::AlignVCenter, Reader::Skips);
            price->setFont(FixedPitch());
        }
    }
    // Read aloud, the prices are a table: each cell says its finisher and its pool.
    const char* places[] = {"1st", "2nd", "3rd"};
    QStringList summary;
    for (int k = 0; k < 3; ++k) {
        // Pairs of dashes turn to blanks and simplified() folds the blanks to one, so "A----B" is
        // read as "A B".
        const QString finisher = Latin1(view.Finishers[k]).replace("--", " ").simplified();
        auto* name = findChild<QLabel*>(QString("Label2(%1)").arg(k));
        name->setAccessibleName(QString("%1: %2").arg(places[k], finisher));
        QStringList prices;
        for (int j = 0; j < 3; ++j) {
            QString price = Latin1(view.Prices[3 * k + j]).trimmed();
            // remove(' ') changes price itself: "- - -" becomes "---" and counts as no price,
            // while a real price loses any inner blanks before the dollar sign goes in front of
            // it. An empty cell is settled by the first test.
            const bool none = price.isEmpty() || price.remove(' ') == "---";
            const QString words = none ? QString("no price") : "$" + price;
            findChild<QLabel*>(QString("Label3(%1)").arg(3 * k + j))
                ->setAccessibleName(QString("%1 %2, %3: %4").arg(places[k], finisher, columns[j], words));
            // Cells without a price get a spoken name but stay out of the summary, which then runs
            // like "1st Star, Win $5.40, Place $3.20, Show $2.60; 2nd ...".
            if (!none) prices << QString("%1 %2").arg(columns[j], words);
        }
        // A blank finisher adds nothing to the announcement, not even its place.
        if (!finisher.isEmpty()) summary << QString("%1 %2, %3").arg(places[k], finisher, prices.join(", "));
    }
    summary_ = summary.join("; ");
}

// These labels take MakeLabel's default and stay open to a screen reader, unlike the price table,
// since the opening announcement does not include them.
void Payoffs::CreateLinesAndList(const ResultsView& view) {
    QFont bold = font();
    bold.setBold(true);
    MakeLabel(this, "Label5(0)", Latin1(view.ExactaLine), QRect(16, 146, 300, 24))->setFont(bold);
    MakeLabel(this, "Label5(1)", Latin1(view.QuinellaLine), QRect(330, 146, 260, 24),
              Qt::AlignRight | Qt::AlignVCenter)
        ->setFont(bold);
    MakeLabel(this, "Label4", Latin1(view.SplitTimes), QRect(16, 178, 574, 24), Qt::AlignCenter)->setFont(bold);

    auto* list = new QListWidget(this);
    list->setObjectName("List1");
    list->setAccessibleName("Results");
    list->setAccessibleDescription(
        "Columns: horse; its place and lengths at each of the five calls; its closing odds");
    list->setFont(FixedPitch());
    // Nothing in the list can be selected, yet it takes the focus, so it can still be reached and
    // scrolled from the keyboard.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setGeometry(16, 208, 574, 224);
    for (const auto& line : view.FinishList) list->addItem(Latin1(line));
    MarkSpacerLines(list);

}

// Qt's tab order follows the order of creation, so OK comes before See Winnings and Print although
// it stands at the far right.
void Payoffs::CreateButtons() {
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    // Enter presses the default button and so runs Ok(). The focus is asked for here too, so that
    // the window opens on this button.
    ok->setDefault(true);
    ok->setFocus();
    auto* winnings = new QPushButton("&See Winnings", this);
    winnings->setObjectName("Command2");
    auto* print = new QPushButton("&Print", this);
    print->setObjectName("Command3");
    winnings->setGeometry(16, 444, 150, 36);
    print->setGeometry(228, 444, 150, 36);
    ok->setGeometry(440, 444, 150, 36);

    connect(ok, &QPushButton::clicked, this, &Payoffs::Ok);
    connect(winnings, &QPushButton::clicked, this, &Payoffs::SeeWinnings);
    connect(print, &QPushButton::clicked, this, &Payoffs::Print);
    AddShortcut(print, QKeySequence::Print);

}

// state and ports are kept as references, so both must outlive the dialog.
Payoffs::Payoffs(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports), presenter_(state, ports) {
    setObjectName("Payoffs");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    presenter_.Load();
    const ResultsView& view = presenter_.View();
    setWindowTitle(Latin1(view.Caption));
    // The subject is built each time the callback runs, not once here, so the seat is worked out
    // from the state of that moment.
    InstallReadoutKeys(this, {Readout::Cash, Readout::Tickets, Readout::Order, Readout::Winnings}, [this] {
        ReadoutSubject s;
        s.State = &state_;
        s.Seat = ReadoutSeat(state_);
        return s;
    });

    CreatePriceTable(view);
    CreateLinesAndList(view);
    CreateButtons();
    // With the exotic pools open, their button sits under the others, which
    // keep their places.
    int height = 494;
    if (state_.ExoticWagers) {
        auto* exotics = new QPushButton("E&xotics", this);
        exotics->setObjectName("cmdExotics");
        exotics->setGeometry(16, 486, 150, 36);
        connect(exotics, &QPushButton::clicked, this, &Payoffs::ShowExotics);
        // How the odds moved and each ticket's odds when bought.
        auto* tote = new QPushButton(kToteBoardButton, this);
        tote->setObjectName("cmdToteBoard");
        tote->setGeometry(228, 486, 150, 36);
        // The board is built afresh at each press, and exec() waits until it is closed, so a local
        // object is enough. The true says that the race is settled.
        connect(tote, &QPushButton::clicked, this, [this] {
            ToteBoardWindow board(state_, true, this);
            board.exec();
        });
        height = 536;
    }
    // The race just run played again, when REPLAYS.VD keeps it: under Print,
    // with the frames' digest under OK, so the classic controls keep their places.
    if (view.ReplayRace > 0) {
        auto* replay = new QPushButton("&Replay", this);
        replay->setObjectName("cmdReplay");
        replay->setGeometry(228, 486, 150, 36);
        replay->setAccessibleDescription(Latin1(view.DigestLine));
        replay->setToolTip(Latin1(view.DigestLine));
        // The race number is read from the presenter at the click, so the lambda does not hold on
        // to the constructor's local view.
        connect(replay, &QPushButton::clicked, this,
                [this] { ShowReplay(state_.AppDir, presenter_.View().ReplayRace, this); });
        QLabel* digest = MakeLabel(this, "lblDigest", Latin1(view.DigestLine), QRect(384, 486, 206, 36),
                                   Qt::AlignRight | Qt::AlignVCenter);
        digest->setFont(FixedPitch(8));
        height = 536;
    }
    setFixedSize(606, height);
    // Comes after the last label is made, so that it finds them all. QLabel otherwise guesses for
    // itself whether a text is markup. Centring follows setFixedSize because it needs the final
    // size.
    ShowLabelsAsPlainText(this);
    CentreOnScreen(this);
}

// The timer has the dialog as its context, so nothing is announced if the dialog is destroyed
// within the 400 ms. Each show event starts a timer of its own.
void Payoffs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the reader has named the window and its button.
    QTimer::singleShot(400, this, [this] { Announce(this, "Results: " + summary_); });
}

void Payoffs::Ok() {
    presenter_.Ok();
    accept();
}

// Since Ok() ends in accept(), a caller of exec() gets Accepted after Escape as well, and cannot
// tell the two apart.
void Payoffs::reject() { Ok(); }

void Payoffs::ShowExotics() {
    ports_.dialogs.MessageInColumns(ExoticResultsText(state_), kExoticResultsTitle, Icon::Information);
}

// Bets is built after the presenter's call, so it opens on the state as that call left it. The
// results window stays open behind it.
void Payoffs::SeeWinnings() {
    presenter_.SeeWinnings();
    Bets bets(state_, ports_, this);
    bets.exec();
}

// The busy pointer is made only once the player has agreed, so it does not cover the question, and
// its scope ends with the printing.
void Payoffs::Print() {
    if (!presenter_.AskToPrint()) return;
    BusyPointer busy;
    presenter_.PrintReport();
}

}  // namespace verdano
