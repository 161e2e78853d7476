/*
 * Shows a dialog of three tabs, cash per seat, win rates against odds, and money bet and returned
 * per pool, and prints or exports the tab in front. The odds figures are read once when the dialog
 * opens; the rest comes from the game state. Choosing a crowd or a seat builds a new chart and
 * deletes the old one. FollowTab ties the CSV button to the tabs, enabling it only when the
 * current view has figures. The pools export stands apart from the tabs and writes the state's
 * ledger.
 */
#include "ui/reports/statistics.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/core/accessibility.h"
#include "ui/platform/look.h"
#include "ui/core/dialog_util.h"
#include "wagering/pool_ledger.h"

namespace verdano {

namespace {

// In high contrast no series is told from another by its colour alone: each
// set of bars has a fill pattern of its own and each line a dash and marks.
void MarkApart(QBarSet* set, int k) {
    if (!HighContrastOn()) return;
    static const Qt::BrushStyle kFills[] = {Qt::SolidPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::Dense4Pattern};
    set->setBrush(QBrush(Qt::black, kFills[k % 4]));
    set->setBorderColor(Qt::black);
}

void MarkApart(QLineSeries* line, int k) {
    if (!HighContrastOn()) return;
    static const Qt::PenStyle kDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    line->setPen(QPen(Qt::black, 2, kDashes[k % 4]));
    line->setPointsVisible(true);
}


QString SeatLabel(const MeetingState& state, int seat) { return Latin1(SeatName(state, seat)); }

// A view's page: the empty-state text, or what the view shows.
QStackedWidget* EmptyOr(const QString& name, QWidget* content, bool empty) {
    // Both pages are built whatever the figures are, and the choice between them is made once,
    // here. The stack starts without a parent; the tab widget it is added to takes it over.
    auto* stack = new QStackedWidget;
    stack->setObjectName(name);
    auto* none = new QLabel(kNoRacesRunYet);
    none->setObjectName(name + "Empty");
    none->setAlignment(Qt::AlignCenter);
    QFont font = none->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    none->setFont(font);
    stack->addWidget(none);
    stack->addWidget(content);
    stack->setCurrentIndex(empty ? 0 : 1);
    return stack;
}

// A chart is a picture to a screen reader: its description reads the
// view's figures as the printed report sets them out, under its heading.
QString Figures(const std::vector<std::string>& reportLines) {
    QStringList lines;
    // The first two lines, the report's heading, are skipped. simplified() closes up the column
    // padding, so "Win     120" is read as "Win 120". A report of two lines or fewer gives an
    // empty text.
    for (std::size_t k = 2; k < reportLines.size(); ++k)
        if (!Latin1(reportLines[k]).trimmed().isEmpty()) lines << Latin1(reportLines[k]).simplified();
    return lines.join('\n');
}

QChartView* MakeChartView(const QString& name, const QString& spoken, const QString& figures, QChart* chart) {
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart);
    view->setObjectName(name);
    view->setAccessibleName(spoken);
    view->setAccessibleDescription(figures);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(820, 440);
    return view;
}

}  // namespace

// Turns a rate into percent with one decimal: 0.1234 becomes 123.4, is rounded to 123 and gives
// 12.3. A half rounds away from zero, so 0.0625 gives 6.3.
double TenthOfAPoint(double rate) { return std::round(rate * 1000.0) / 10.0; }

namespace {

}  // namespace

Statistics::Statistics(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports) {
    setObjectName("Statistics");
    setWindowTitle("Statistics");
    {
        BusyPointer busy;
        // Must come before the tabs are built, since BuildOdds draws from odds_.
        odds_ = ReadOddsAgainstResultsByCrowd(state_.AppDir, SharpPublicRaces(state_));
    }
    // Held as a function object that ExportCsv calls. The view is looked up at that call, not
    // here, where tabs_ is not made yet. A title of "Bet Types" would offer the name
    // bet_types.csv.
    ChooseCsvFile = [this] {
        const QString title = StatisticsTitle(CurrentView());
        const QString name = title.toLower().replace(' ', '_') + ".csv";
        return QFileDialog::getSaveFileName(this, "Export " + title, QDir::home().filePath(name),
                                            "CSV files (*.csv);;All files (*)");
    };
    ChoosePoolsFile = [this] {
        return QFileDialog::getSaveFileName(this, "Export Pools", QDir::home().filePath("pools.csv"),
                                            "CSV files (*.csv);;All files (*)");
    };

    tabs_ = new QTabWidget;
    tabs_->setObjectName("Views");
    tabs_->addTab(BuildBankroll(), "Bankroll");
    tabs_->addTab(BuildOdds(), "Odds Against Results");
    tabs_->addTab(BuildBetTypes(), "Bet Types");

    auto* print = new QPushButton("&Print...");
    print->setObjectName("cmdPrint");
    export_ = new QPushButton("&Export CSV...");
    export_->setObjectName("cmdExport");
    exportPools_ = new QPushButton("Export P&ools...");
    exportPools_->setObjectName("cmdExportPools");
    exportPools_->setAccessibleDescription("Every pool of every race of the meeting, as a CSV file");
    exportPools_->setEnabled(!state_.PoolLedger.empty());
    auto* close = new QPushButton("Close");
    close->setObjectName("cmdClose");
    close->setDefault(true);
    connect(print, &QPushButton::clicked, this, &Statistics::PrintCurrentView);
    connect(export_, &QPushButton::clicked, this, &Statistics::ExportCsv);
    connect(exportPools_, &QPushButton::clicked, this, &Statistics::ExportPools);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only now because adding the first tab changes the current one, and FollowTab would
    // then have run before export_ was made. That is why it is called by hand below.
    connect(tabs_, &QTabWidget::currentChanged, this, &Statistics::FollowTab);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(export_);
    buttons->addWidget(exportPools_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    AddShortcut(print, QKeySequence::Print);  // once the button is in this window
    FollowTab();
    CentreOnScreen(this);
}

StatisticsView Statistics::CurrentView() const {
    // The tab's index is taken as the enum's value, so the tabs must be added in the enum's order.
    // With no current tab the index is -1, which the clamp makes 0.
    return static_cast<StatisticsView>(std::clamp(tabs_->currentIndex(), 0, 2));
}

bool Statistics::HasFigures(StatisticsView view) const {
    // These are the same tests that choose the empty pages: starters for the odds, logged races
    // for the other two.
    return view == StatisticsView::Odds ? Odds().Starters() > 0 : LoggedRaces(state_) > 0;
}

void Statistics::FollowTab() { export_->setEnabled(HasFigures(CurrentView())); }

QWidget* Statistics::BuildBankroll() {
    auto* chart = new QChart;
    chart->setTitle("Cash after every race since the game was started or loaded");
    auto* x = new QValueAxis;
    x->setTitleText("Races run");
    x->setLabelFormat("%d");
    auto* y = new QValueAxis;
    y->setTitleText("Cash");
    y->setLabelFormat("$%.0f");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double low = 0, high = 0;
    bool first = true;
    for (int seat = 1; seat <= 4; ++seat) {
        auto* line = new QLineSeries;
        line->setName(SeatLabel(state_, seat));
        for (std::size_t k = 0; k < state_.BankrollLog.size(); ++k) {
            const double cash = state_.BankrollLog[k].Cash[seat];
            line->append(static_cast<double>(k), cash);
            // The first cash sets both ends, so the range follows the figures and is not held down
            // to the starting 0. Cash from 9000 to 12000 gives a margin of max(1000, 150) = 1000
            // and a range of 8000 to 13000, before the nice numbers adjust it.
            low = first ? cash : std::min(low, cash);
            high = first ? cash : std::max(high, cash);
            first = false;
        }
        MarkApart(line, seat - 1);
        // The series must be in the chart before its axes are attached; Qt can't attach them
        // otherwise.
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    const int races = LoggedRaces(state_);
    x->setRange(0, std::max(races, 1));
    // Up to ten races get a tick each: 4 races make 5 ticks, 0 to 4. With 25 races, 11 ticks would
    // fall every 2.5, which a whole-number label can't show, so the nice numbers choose the steps.
    x->setTickCount(std::min(races, 10) + 1);
    if (races > 10) x->applyNiceNumbers();
    const double margin = std::max(1000.0, (high - low) * 0.05);
    // The axis stops at 0 unless a seat is in debt: with low -500 and high 4500 the margin is 1000
    // and the range -1500 to 5500.
    y->setRange(low >= 0 ? std::max(0.0, low - margin) : low - margin, high + margin);
    y->applyNiceNumbers();
    return EmptyOr("Bankroll", MakeChartView("BankrollChart", "Each seat's cash after every race",
                                             Figures(BankrollReportLines(state_)), chart), races == 0);
}

QWidget* Statistics::BuildOdds() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (odds_.size() > 1) {
        // A meeting that mixed the crowds: a view for each.
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel("C&rowd:");
        auto* crowd = new QComboBox;
        crowd->setObjectName("cboCrowd");
        for (const OddsAgainstResults& view : odds_)
            crowd->addItem(view.Crowd == OddsCrowd::SharpPublic ? "Sharp Public" : "Classic crowd");
        caption->setBuddy(crowd);
        row->addWidget(caption);
        row->addWidget(crowd);
        row->addStretch();
        layout->addLayout(row);
        // Connected after the items are added, because the first addItem selects it and sends the
        // signal, while ShowOddsOf needs the chart and labels made below. The items follow odds_,
        // so the box's index is the view's.
        connect(crowd, &QComboBox::currentIndexChanged, this, &Statistics::ShowOddsOf);
    }
    crowdLine_ = new QLabel;
    crowdLine_->setObjectName("CrowdLine");
    crowdLine_->setTextFormat(Qt::PlainText);
    layout->addWidget(crowdLine_);
    oddsChart_ = MakeChartView("OddsChart", "Win rate against the rate the odds imply, by closing odds", QString(),
                               new QChart);
    layout->addWidget(oddsChart_);
    favouriteLine_ = new QLabel;
    favouriteLine_->setObjectName("FavouriteLine");
    favouriteLine_->setWordWrap(true);
    favouriteLine_->setTextFormat(Qt::PlainText);
    layout->addWidget(favouriteLine_);
    fieldSizeLine_ = new QLabel;
    fieldSizeLine_->setObjectName("FieldSizeLine");
    fieldSizeLine_->setWordWrap(true);
    fieldSizeLine_->setTextFormat(Qt::PlainText);
    layout->addWidget(fieldSizeLine_);
    ShowOddsOf(0);
    return EmptyOr("Odds", page, Odds().Starters() == 0);
}

// Makes one crowd's figures the shown ones and redraws the chart, its spoken description and the
// three lines of text. An index out of range, such as a combo box's -1, changes nothing, and so
// does any index while odds_ is empty.
void Statistics::ShowOddsOf(int view) {
    if (view < 0 || view >= static_cast<int>(odds_.size())) return;
    oddsView_ = view;
    const OddsAgainstResults& odds = Odds();
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QString("Closing odds against results: %1 starters in the race history")
                        .arg(QLocale().toString(static_cast<qlonglong>(odds.Starters()))));
    auto* won = new QBarSet("Won");
    auto* implied = new QBarSet("Odds imply");
    auto* afterTake = new QBarSet("After the take");
    QStringList bands;
    double top = 0;
    for (int b = 0; b < kOddsBands; ++b) {
        const OddsBandFigures& band = odds.Bands[static_cast<std::size_t>(b)];
        // To a tenth of a point, as the bars' labels show them.
        won->append(TenthOfAPoint(band.WinRate()));
        implied->append(TenthOfAPoint(band.ImpliedRate()));
        afterTake->append(TenthOfAPoint(band.AfterTakeRate()));
        top = std::max({top, 100.0 * band.WinRate(), 100.0 * band.ImpliedRate()});
        bands << QString("%1<br>%2 run<br>%3 won")
                     .arg(OddsBandName(b))
                     .arg(QLocale().toString(static_cast<qlonglong>(band.Starters)))
                     .arg(QLocale().toString(static_cast<qlonglong>(band.Winners)));
    }
    auto* series = new QBarSeries;
    series->append(won);
    series->append(implied);
    series->append(afterTake);
    MarkApart(won, 0);
    MarkApart(implied, 1);
    MarkApart(afterTake, 2);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat("@value%");
    series->setLabelsPrecision(4);
    // Upright, three figures side by side would run into one another over
    // the narrow bars of the long shots.
    series->setLabelsAngle(-90);
    for (QBarSet* set : {won, implied, afterTake}) set->setLabelColor(Qt::black);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(bands);
    auto* y = new QValueAxis;
    y->setTitleText("Win rate");
    y->setLabelFormat("%.0f%%");
    // With a top of 32 the end is ceil(46 / 10) * 10 = 50; with 37 it is 60. A top of 0 still
    // gives an axis up to 20.
    y->setRange(0, std::ceil((top + 14.0) / 10.0) * 10.0);  // room for the upright figures
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(10);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // setChart hands the old chart back to the caller, so it is fetched first and deleted once the
    // view no longer uses it.
    QChart* old = oddsChart_->chart();
    oddsChart_->setChart(chart);
    delete old;
    oddsChart_->setAccessibleDescription(Figures(OddsReportLines(odds)));
    favouriteLine_->setText(QString::fromStdString(odds.ChartLine()));
    fieldSizeLine_->setText(QString::fromStdString(odds.FieldSizeLine()));
    crowdLine_->setText(QString::fromStdString(odds.CrowdLine()));
    // During construction export_ is still null, and the constructor calls FollowTab itself. Later
    // the newly chosen crowd may differ in having starters, so the button is set again.
    if (export_) FollowTab();
}

QWidget* Statistics::BuildBetTypes() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel("&Seat:");
    seat_ = new QComboBox;
    seat_->setObjectName("cboSeat");
    for (int seat = 1; seat <= 4; ++seat) seat_->addItem(SeatLabel(state_, seat));
    caption->setBuddy(seat_);
    row->addWidget(caption);
    row->addWidget(seat_);
    row->addStretch();
    layout->addLayout(row);
    betTypesChart_ = MakeChartView("BetTypesChart", "Money bet and returned per pool",
                                   Figures(BetTypesReportLines(state_)), new QChart);
    layout->addWidget(betTypesChart_);
    // Seats run from 1, the box's index from 0; an index of -1 becomes seat 0, which
    // ShowBetTypesOf turns away. Connected after filling, so that adding the first seat draws
    // nothing yet.
    connect(seat_, &QComboBox::currentIndexChanged, this, [this](int index) { ShowBetTypesOf(index + 1); });
    ShowBetTypesOf(1);
    return EmptyOr("BetTypes", page, LoggedRaces(state_) == 0);
}

void Statistics::ShowBetTypesOf(int seat) {
    if (seat < 1 || seat > 4) return;
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    std::int64_t bet = 0, returned = 0;
    // The totals run over the same rows as the bars below, so the title adds up to what the chart
    // shows.
    const int rows = BetPoolRowsShown(state_);
    for (int p = 0; p < rows; ++p) {
        bet += state_.PoolMoneyBet(seat, p);
        returned += state_.PoolMoneyReturned(seat, p);
    }
    // One arg call with four texts replaces the markers in a single pass, so a % in a seat's name
    // is not taken for a marker.
    chart->setTitle(QString("%1: $%2 bet, $%3 returned (%4) over the meeting")
                        .arg(SeatLabel(state_, seat), QLocale().toString(static_cast<qlonglong>(bet)),
                             QLocale().toString(static_cast<qlonglong>(returned)),
                             QString::fromStdString(ReturnPercentText(bet, returned))));
    auto* betSet = new QBarSet("Bet");
    auto* returnedSet = new QBarSet("Returned");
    QStringList pools;
    double top = 0;
    for (int p = 0; p < rows; ++p) {
        const auto b = static_cast<double>(state_.PoolMoneyBet(seat, p));
        const auto r = static_cast<double>(state_.PoolMoneyReturned(seat, p));
        betSet->append(b);
        returnedSet->append(r);
        top = std::max({top, b, r});
        pools << QString("%1<br>return %2")
                     .arg(kBetPoolRows[static_cast<std::size_t>(p)].Name,
                          QString::fromStdString(
                              ReturnPercentText(state_.PoolMoneyBet(seat, p), state_.PoolMoneyReturned(seat, p))));
    }
    auto* series = new QBarSeries;
    series->append(betSet);
    series->append(returnedSet);
    MarkApart(betSet, 0);
    MarkApart(returnedSet, 1);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(pools);
    auto* y = new QValueAxis;
    y->setTitleText("Dollars");
    y->setLabelFormat("$%.0f");
    // Ticks a whole 1, 2 or 5 times a power of ten dollars apart, so no two
    // read alike when little or nothing was bet.
    const double wanted = std::max(1.0, top * 1.1 / 5.0);
    // A top of 1200 wants 1200 * 1.1 / 5 = 264: the power of ten is 100, 1 and 2 times it fall
    // short, and 5 makes the step 500. The factor 10 takes a wanted step above 5 times the power,
    // such as 700, up to 1000. At most five steps then cover the raised top.
    double step = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * step >= wanted) {
            step *= m;
            break;
        }
    // A top of 1200 with a step of 500 ends at ceil(1320 / 500) * 500 = 1500. When nothing was bet
    // or returned the step is 1, and the max makes the range 0 to 1 instead of empty.
    y->setRange(0, std::max(step, std::ceil(top * 1.1 / step) * step));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(step);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    QChart* old = betTypesChart_->chart();
    betTypesChart_->setChart(chart);
    delete old;
}

void Statistics::PrintCurrentView() {
    const StatisticsView view = CurrentView();
    std::vector<std::string> lines;
    switch (view) {
        case StatisticsView::Bankroll: lines = BankrollReportLines(state_); break;
        // Prints the crowd shown only, whereas ExportCsv hands all of odds_ to OddsCsv.
        case StatisticsView::Odds: lines = OddsReportLines(Odds()); break;
        case StatisticsView::BetTypes: lines = BetTypesReportLines(state_); break;
    }
    PrintStatisticsReport(ports_.dialogs, ports_.printer, view, lines);
}

// Returns true only when the file is written. No figures, or a chooser that is unset or gives an
// empty path, end it quietly with false; a failed write also shows a message.
bool Statistics::ExportCsv() {
    const StatisticsView view = CurrentView();
    if (!HasFigures(view)) return false;
    const QString path = ChooseCsvFile ? ChooseCsvFile() : QString();
    if (path.isEmpty()) return false;
    std::string text;
    switch (view) {
        case StatisticsView::Bankroll: text = BankrollCsv(state_); break;
        case StatisticsView::Odds: text = OddsCsv(odds_); break;
        case StatisticsView::BetTypes: text = BetTypesCsv(state_); break;
    }
    // UTF-8 with its mark, so a spreadsheet reads accented names right.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + Latin1(text).toUtf8();
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing file
    // keeps its contents if a step fails. The steps run left to right: a failed open writes
    // nothing and a short write is never committed.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        const std::string what = QString(StatisticsTitle(view)).toLower().toStdString();
        ports_.dialogs.Message("The " + what + " could not be written to " + path.toLatin1().toStdString(),
                               "File Write Error", Icon::Exclamation);
    }
    return written;
}

bool Statistics::ExportPools() {
    if (state_.PoolLedger.empty()) return false;
    const QString path = ChoosePoolsFile ? ChoosePoolsFile() : QString();
    if (path.isEmpty()) return false;
    // Written as PoolsCsv makes them, with no byte mark added and no conversion, unlike the views'
    // export.
    const QByteArray bytes = QByteArray::fromStdString(PoolsCsv(state_.PoolLedger));
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        ports_.dialogs.Message("The pools could not be written to " + path.toLatin1().toStdString(),
                               "File Write Error", Icon::Exclamation);
    return written;
}

}  // namespace verdano
