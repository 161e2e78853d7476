/*
 * Builds the exotic ticket form, keeps its quote in step with what is typed, and hands the
 * finished ticket to the betting code. Edits to the pool, way, runners or dollars run ShowQuote,
 * which relabels the fields and prices the ticket. Place reads the same widgets afresh and sends
 * the bet down the single-race or multi-race path. Both methods take the pool and way from the
 * enum values stored as combo item data, so the captions can change without touching the logic.
 */
#include "ui/wagering/exotic_ticket.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "platform/numbers.h"
#include "wagering/bets.h"
#include "wagering/exotic_pools.h"
#include "wagering/multi_race_pools.h"

namespace verdano {

ExoticTicketWindow::ExoticTicketWindow(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports) {
    setObjectName("ExoticTicket");
    setWindowTitle("Exotic Ticket");
    auto* grid = new QGridLayout(this);
    // The buddy link lets the letter after & in a caption move the focus to its field. The label
    // is returned because ShowQuote later hides and renames the place labels.
    auto row = [&](int r, const char* caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        return label;
    };
    pool_ = new QComboBox(this);
    pool_->setObjectName("cboPool");
    // Single-race pools depend on this race's field size, multi-race pools on the meeting state.
    // If none is open the combo stays empty, which ShowQuote and Place both test for.
    for (ExoticPool p : {ExoticPool::Trifecta, ExoticPool::Superfecta})
        if (ExoticPoolOpen(p, state_.FieldSize)) pool_->addItem(ExoticPoolName(p), static_cast<int>(p));
    for (ExoticPool p : {ExoticPool::DailyDouble, ExoticPool::PickThree})
        if (MultiPoolOpen(state_, p)) pool_->addItem(ExoticPoolName(p), static_cast<int>(p));
    row(0, "&Pool:", pool_);
    way_ = new QComboBox(this);
    way_->setObjectName("cboWay");
    way_->addItem("Straight", static_cast<int>(ExoticWay::Straight));
    way_->addItem("Box", static_cast<int>(ExoticWay::Box));
    way_->addItem("Key", static_cast<int>(ExoticWay::Key));
    way_->addItem("Part Wheel", static_cast<int>(ExoticWay::PartWheel));
    row(1, "&Way:", way_);
    static const char* captions[4] = {"&First:", "S&econd:", "&Third:", "F&ourth:"};
    // Place p sits in grid row 2 + p, so the fourth (p = 3) takes row 5 and the dollars follow in
    // row 6.
    for (int p = 0; p < 4; ++p) {
        places_[p] = new QLineEdit(this);
        places_[p]->setObjectName(QString("txtPlace(%1)").arg(p));
        placeLabels_[p] = row(2 + p, captions[p], places_[p]);
        connect(places_[p], &QLineEdit::textChanged, this, [this] { ShowQuote(); });
    }
    unit_ = new QLineEdit("1", this);
    unit_->setObjectName("txtUnit");
    row(6, "&Dollars a combination:", unit_);
    quote_ = new QLabel(this);
    quote_->setObjectName("lblQuote");
    grid->addWidget(quote_, 7, 0, 1, 2);
    auto* place = new QPushButton("P&lace", this);
    place->setObjectName("cmdPlace");
    place->setDefault(true);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    grid->addWidget(place, 8, 0);
    grid->addWidget(close, 8, 1);
    // Connected only after the combos are filled: adding the first item changes the current index,
    // and ShowQuote would then run while quote_ was still null.
    connect(pool_, &QComboBox::currentIndexChanged, this, [this] { ShowQuote(); });
    connect(way_, &QComboBox::currentIndexChanged, this, [this] { ShowQuote(); });
    connect(unit_, &QLineEdit::textChanged, this, [this] { ShowQuote(); });
    connect(place, &QPushButton::clicked, this, [this] { Place(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    ShowQuote();
}

void ExoticTicketWindow::ShowQuote() {
    // With no item, currentData() is invalid and toInt() gives 0, which would be taken for a real
    // pool.
    if (pool_->count() == 0) {
        quote_->setText("No trifecta is run in a field under 6.");
        return;
    }
    const auto pool = static_cast<ExoticPool>(pool_->currentData().toInt());
    const auto way = static_cast<ExoticWay>(way_->currentData().toInt());
    // The lines a way reads: a box one, a key two, the others a line a place.
    const int shown = way == ExoticWay::Box ? 1 : way == ExoticWay::Key ? 2 : ExoticPlaces(pool);
    // Hiding a box keeps its text, so going from Straight to Box and back brings the typed runners
    // back. All four texts are passed on below, hidden or not.
    for (int p = 0; p < 4; ++p) {
        places_[p]->setVisible(p < shown);
        placeLabels_[p]->setVisible(p < shown);
    }
    // A multi-race pool's lines are its races: this one and the next.
    const bool multi = IsMultiRace(pool);
    // The way outranks the pool here: a keyed multi-race ticket shows Keys and Under, not the race
    // captions.
    placeLabels_[0]->setText(way == ExoticWay::Box ? "&Runners:" : way == ExoticWay::Key ? "&Keys:"
                             : multi ? "&This race:" : "&First:");
    placeLabels_[1]->setText(way == ExoticWay::Key ? "&Under:" : multi ? "N&ext race:" : "S&econd:");
    placeLabels_[2]->setText(multi ? "&Third race:" : "&Third:");
    std::array<std::string, 4> lines;
    for (int p = 0; p < 4; ++p) lines[static_cast<std::size_t>(p)] = places_[p]->text().toStdString();
    // A negative amount is quoted as 0.
    const int unit = std::max(0, Int(ParseNumber(unit_->text().toStdString())));
    const ExoticQuote quote =
        multi ? QuoteMulti(pool, MultiLegsForWay(way, pool, lines), unit, MultiLegFields(state_, pool))
              : QuoteExotic(pool, LegsForWay(way, pool, lines, state_.FieldSize), unit, state_.FieldSize);
    const QString text = QString::fromLatin1(QuoteText(quote).c_str());
    quote_->setText(text);
    quote_->setAccessibleName("Ticket: " + text);
}

// Bets for the current player. The dollars go on as typed text, without the clamp to 0 used for
// the quote.
void ExoticTicketWindow::Place() {
    if (pool_->count() == 0) return;
    const auto pool = static_cast<ExoticPool>(pool_->currentData().toInt());
    const auto way = static_cast<ExoticWay>(way_->currentData().toInt());
    std::array<std::string, 4> lines;
    for (int p = 0; p < 4; ++p) lines[static_cast<std::size_t>(p)] = places_[p]->text().toStdString();
    const bool placed =
        IsMultiRace(pool)
            ? PlaceMulti(state_, ports_.dialogs, state_.CurrentPlayer, pool, MultiLegsForWay(way, pool, lines),
                         unit_->text().toStdString())
            : PlaceExotic(state_, ports_.dialogs, state_.CurrentPlayer, pool,
                          LegsForWay(way, pool, lines, state_.FieldSize), unit_->text().toStdString());
    // A ticket that was not placed leaves the window open with its entries intact.
    if (placed) accept();
}

}  // namespace verdano
