// The Statistics window on a real meeting run through the game's rules and
// on a game with no races yet: each view's chart holds the core's figures,
// the empty states, printing each view, the CSV export and the menu item.
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QValueAxis>
#include <cmath>
#include <QtTest>

#include "game/end_of_race.h"
#include "game/main_window.h"
#include "game/settings.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "game/skip_to_finish.h"
#include "support/accessibility.h"
#include "support/fakes.h"
#include "support/seeded_random.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"
#include "ui/reports/statistics.h"
#include "wagering/bets.h"
#include "wagering/entries.h"
#include "wagering/pool_ledger.h"

using namespace verdano;

namespace {

using testing::SeededRandom;

// Races run from the card to the paid tickets with seat 1 betting $10 in
// each pool; the computer seats bet as they always do.
struct Meeting final : RaceCardScreens, PlaybackScreens {
    // Both references are borrowed, so a Meeting must not outlive them; RunMeeting keeps it as a
    // local for the length of one meeting.
    MeetingState& state;
    Ports& ports;
    Meeting(MeetingState& s, Ports& p) : state(s), ports(p) {}
    void ShowStable() override {}
    // Plays seat 1's part with no window: the entries are loaded first because the picks depend on
    // the field size, then the bets go in, and last the race is started from here, since no button
    // will be clicked.
    void ShowEntries() override {
        LoadEntries(state, ports);
        const int f = state.FieldSize;
        // Scales a draw to a whole number from 0 to n - 1, provided the draw is below 1: 0.75 with
        // n = 8 gives 6. The cast drops the fraction.
        auto pick = [&](int n) { return static_cast<int>(ports.random.Next() * static_cast<float>(n)); };
        auto bet = [&](int view, int entry) {
            // A bet that is not allowed, or that the seat has no room for, is skipped without a
            // word, so a race can carry fewer than five bets by seat 1.
            if (CanBetOn(state, view, entry) && RoomForPlayerBet(state)) RecordBet(state, 1, 10, view, entry);
        };
        // Each of the first three views gets its own draw, so the three bets may fall on different
        // runners.
        for (int view = 1; view <= 3; ++view) bet(view, pick(f));
        const int a = pick(f);
        // The second runner always differs from the first: the step added to a is 1 to f - 1,
        // never a full turn. With f = 8, a = 6 and a pick of 4, b is 11 % 8 = 3. The field must
        // have at least two runners.
        const int b = (a + 1 + pick(f - 1)) % f;
        // From view 4 on, the view number carries the first runner and the entry the second. With
        // f = 8 and a = 2 the two bets go to views 6 and 14, the second block starting f views
        // after the first.
        bet(4 + a, b);
        bet(f + 4 + a, b);
        StartRaceFromEntries(state, ports);
    }
    void RepaintTrack() override {}
    void ShowResults() override {}
};

// Returns how many races were really run, which can be fewer than asked for. Callers compare the
// log, the charts and the exports with this count, not with the number they passed in.
int RunMeeting(MeetingState& state, Ports& ports, int races) {
    Meeting meeting(state, ports);
    int run = 0;
    for (int r = 0; r < races; ++r) {
        ReadNextRaceId(state);
        state.EnteredHorseNo = "000";
        DrawRandomSettings(state, ports);
        // A card that cannot be prepared is passed over before anything is run or counted; the
        // loop still moves on, so such a card uses up one of the races asked for.
        if (!PrepareRaceCard(state, ports, meeting)) continue;
        SkipToFinish(state, ports, meeting);
        ++run;
    }
    return run;
}

void SaveShot(QWidget* widget, const char* name) {
    // With the variable unset or empty this does nothing, so ordinary runs leave no pictures
    // behind. The folder has to exist already, as saving a picture does not create it.
    const QByteArray dir = qgetenv("VERDANO_SCREENSHOTS");
    if (!dir.isEmpty()) widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name);
}

QStackedWidget* Page(Statistics& window, const char* name) {
    // The window owns the page, and a name it doesn't know gives null. Index 0 of a page is its
    // empty state and index 1 its chart, which the tests below rely on.
    return window.findChild<QStackedWidget*>(name);
}

// What a screen reader finds wrong on each of the three views in turn.
QStringList UnreadableOnAnyView(Statistics& window) {
    auto* tabs = window.findChild<QTabWidget*>("Views");
    // The view on show is remembered here and put back at the end, because a caller may go on
    // working with it afterwards.
    const int shown = tabs->currentIndex();
    QStringList problems;
    // Giving up here comes before any tab is changed, so there is nothing to restore; the message
    // makes the list non-empty and fails the caller's check.
    if (!testing::ShowForScreenReader(&window)) return {"the window never showed"};
    for (int view = 0; view < tabs->count(); ++view) {
        tabs->setCurrentIndex(view);
        // Each problem is prefixed with its tab's title, as the same control can be at fault on
        // one view and fine on another.
        for (const QString& problem : testing::AccessibilityProblems(&window))
            problems << tabs->tabText(view) + ": " + problem;
    }
    tabs->setCurrentIndex(shown);
    return problems;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each one builds its own folder, fakes and
// state, so no slot depends on what another has left behind.
class StatisticsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // One meeting is run once and then serves all the checks, so their order counts: the seat and
    // the view chosen in one part are still chosen in the next, and the printer and dialog fakes
    // keep their records.
    void aRealMeeting() {
        testing::TempDir dir;
        // The horses are copied into the temporary folder because the meeting works in that
        // folder; the shared assets stay as they were. The copy throws if VERDANO_ASSETS doesn't
        // lead to the file.
        std::filesystem::copy_file(std::filesystem::path(qgetenv("VERDANO_ASSETS").toStdString()) / "HORSES.VD",
                                   dir / "HORSES.VD");
        testing::FakePorts fakes;
        // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
        SeededRandom random(2026);
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        MeetingState state;
        StartProgram(state, dir.path());
        state.SoundOn = 0;
        state.HumanPlayers = 1;
        const char* names[] = {"Ann", "Seat 2", "Seat 3", "Seat 4"};
        // Seats count from 1 and the names array from 0, hence names[s - 1] here and in the chart
        // checks below.
        for (int s = 1; s <= 4; ++s) {
            state.PlayerNames[s] = names[s - 1];
            state.PlayerCash[s] = 100000;
        }
        // The log is started after the names and cash are set: the first point of each bankroll
        // line is expected at 100000.
        StartMeetingLog(state);
        // A longer meeting for the pictures, so the bands fill.
        const int races = RunMeeting(state, ports, qEnvironmentVariableIsEmpty("VERDANO_SCREENSHOTS") ? 120 : 1500);
        // Of 120 races asked for, up to 19 may fail to be prepared before this gives way. Too
        // short a meeting would leave the later comparisons with little to compare.
        QVERIFY(races > 100);
        QCOMPARE(LoggedRaces(state), races);

        Statistics window(state, ports);
        window.show();
        auto* tabs = window.findChild<QTabWidget*>("Views");
        QCOMPARE(tabs->count(), 3);

        // Bankroll: one line per seat, a point after every race.
        QCOMPARE(Page(window, "Bankroll")->currentIndex(), 1);
        auto* bankroll = window.findChild<QChartView*>("BankrollChart")->chart();
        const auto lines = bankroll->series();
        QCOMPARE(lines.size(), 4);
        for (int s = 1; s <= 4; ++s) {
            auto* line = qobject_cast<QLineSeries*>(lines[s - 1]);
            QCOMPARE(line->name(), QString(names[s - 1]));
            // One point for the start and one for each race: 120 races give 121 points, so at(0)
            // is the opening cash and at(races) the cash held now.
            QCOMPARE(line->count(), races + 1);
            QCOMPARE(line->at(races).y(), static_cast<double>(state.PlayerCash[s]));
            QCOMPARE(line->at(0).y(), 100000.0);
        }
        SaveShot(&window, "statistics_bankroll.png");

        // Odds against results: both rates of each band side by side.
        tabs->setCurrentIndex(1);
        QCOMPARE(Page(window, "Odds")->currentIndex(), 1);
        // The expected figures are read afresh from the meeting's folder, apart from the window's
        // own reading, and must come after the races have been run.
        const OddsAgainstResults odds = ReadOddsAgainstResults(dir.path());
        QCOMPARE(odds.Skipped, 0);
        // On average more than five starters a race must have been counted, while the favourites
        // below come to exactly one a race.
        QVERIFY(odds.Starters() > 5 * races);
        QCOMPARE(odds.Favourites, static_cast<std::int64_t>(races));
        auto* oddsChart = window.findChild<QChartView*>("OddsChart")->chart();
        auto* bars = qobject_cast<QBarSeries*>(oddsChart->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        QCOMPARE(bars->barSets()[0]->label(), QString("Won"));
        QCOMPARE(bars->barSets()[1]->label(), QString("Odds imply"));
        QCOMPARE(bars->barSets()[2]->label(), QString("After the take"));
        for (int b = 0; b < kOddsBands; ++b) {
            const auto& band = odds.Bands[static_cast<std::size_t>(b)];
            QCOMPARE(bars->barSets()[0]->at(b), TenthOfAPoint(band.WinRate()));
            QCOMPARE(bars->barSets()[1]->at(b), TenthOfAPoint(band.ImpliedRate()));
            // Checks the rounding itself, which the comparison above cannot do as both its sides
            // use the same helper. A rate of 0.23456 is 23.456 points and shows as 23.5, off by
            // 0.044; rounding to a tenth can never be off by more than 0.05.
            QVERIFY(std::abs(bars->barSets()[1]->at(b) - 100.0 * band.ImpliedRate()) <= 0.05);
            // The third bar is 0.8 of the implied rate, multiplied before the rounding: an implied
            // rate of 0.25 shows as 25 points in the second bar and 20 in this one.
            QCOMPARE(bars->barSets()[2]->at(b), TenthOfAPoint(0.8 * band.ImpliedRate()));
        }
        // One crowd set every price: no choice of crowd, and the line says which.
        QVERIFY(!window.findChild<QComboBox*>("cboCrowd"));
        QCOMPARE(window.findChild<QLabel*>("CrowdLine")->text(), QString("Odds set by the classic crowd."));
        QCOMPARE(window.findChild<QLabel*>("FavouriteLine")->text(), QString::fromStdString(odds.FavouriteLine()));
        QCOMPARE(window.findChild<QLabel*>("FieldSizeLine")->text(), QString::fromStdString(odds.FieldSizeLine()));
        QVERIFY(window.findChild<QLabel*>("FieldSizeLine")->text().startsWith("By field size: "));
        SaveShot(&window, "statistics_odds.png");

        // Bet types: seat 1's money per pool, then seat 3's.
        tabs->setCurrentIndex(2);
        QCOMPARE(Page(window, "BetTypes")->currentIndex(), 1);
        auto barsOf = [&] {
            // The chart and its bars are looked up again at each call, so no pointer is held
            // across the change of seat, when the bars may be replaced.
            auto* chart = window.findChild<QChartView*>("BetTypesChart")->chart();
            return qobject_cast<QBarSeries*>(chart->series().value(0))->barSets();
        };
        for (int p = 0; p < 5; ++p) {
            QCOMPARE(barsOf()[0]->at(p), static_cast<double>(state.PoolMoneyBet(1, p)));
            QCOMPARE(barsOf()[1]->at(p), static_cast<double>(state.PoolMoneyReturned(1, p)));
        }
        // Without money in the last of the five pools the comparison above could pass on zeros
        // alone; the check on seat 3 further down does the same for its first pool.
        QVERIFY(state.PoolMoneyBet(1, 4) > 0);
        SaveShot(&window, "statistics_bet_types.png");
        // The box counts from 0, so index 2 is seat 3. The choice stays in force, and the
        // description checked further down has to name Seat 3.
        window.findChild<QComboBox*>("cboSeat")->setCurrentIndex(2);
        for (int p = 0; p < 5; ++p) QCOMPARE(barsOf()[0]->at(p), static_cast<double>(state.PoolMoneyBet(3, p)));
        QVERIFY(state.PoolMoneyBet(3, 0) > 0);
        const QStringList unreadable = UnreadableOnAnyView(window);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
        // The charts' figures are read out as the printed reports set them out.
        auto described = [&](const char* chart) {
            // The description is a single string with a line for each row of figures, so splitting
            // it gives the rows in order. The interface must exist, as it is used unchecked.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window.findChild<QChartView*>(chart));
            return iface->text(QAccessible::Description).split('\n');
        };
        const QStringList oddsFigures = described("OddsChart");
        QCOMPARE(oddsFigures.value(0), QString("Closing odds Starters Winners Win rate Odds imply After take"));
        QCOMPARE(oddsFigures.value(1), QString::fromStdString(OddsReportLines(odds)[3]).simplified());
        // One heading, a row for each band, then the favourite line and the crowd line: 1 +
        // kOddsBands + 2. The favourite line therefore stands at kOddsBands + 1.
        QCOMPARE(oddsFigures.size(), kOddsBands + 3);
        QCOMPARE(oddsFigures.value(kOddsBands + 1), QString::fromStdString(odds.FavouriteLine()));
        QCOMPARE(oddsFigures.last(), QString::fromStdString(odds.CrowdLine()));
        const QStringList cash = described("BankrollChart");
        // A heading, the opening cash and a row for each race make races + 2 rows; the last must
        // carry the number of the last race logged.
        QCOMPARE(cash.size(), races + 2);
        QVERIFY(cash.first().startsWith("Race Ann Seat 2"));
        QVERIFY(cash.last().startsWith(QString::number(state.BankrollLog.back().RaceNumber) + " $"));
        QVERIFY(described("BetTypesChart").contains("Seat 3"));

        // Each view prints its own report after the question.
        const std::vector<std::vector<std::string>> reports = {BankrollReportLines(state), OddsReportLines(odds),
                                                               BetTypesReportLines(state)};
        for (int view = 0; view < 3; ++view) {
            tabs->setCurrentIndex(view);
            // The fake printer keeps adding lines, so they are cleared to leave this view's report
            // alone. The count of documents is not cleared and reaches 3 after the loop.
            fakes.printer.lines.clear();
            // The answer has to be waiting before printing is asked for, as the question comes up
            // in the middle of the click or key press.
            fakes.dialogs.answers = {Answer::Yes};
            // The last view by Ctrl+P, as every report window prints.
            if (view == 2) {
                window.activateWindow();
                // A shortcut is matched against the active window, so the key is not sent until
                // the window has become active.
                QVERIFY(QTest::qWaitForWindowActive(&window));
                QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
            } else {
                window.findChild<QPushButton*>("cmdPrint")->click();
            }
            const auto& expected = reports[static_cast<std::size_t>(view)];
            // A long bankroll runs over pages, each later one headed again
            // by the report's first three lines: the report's lines are the rest.
            std::vector<std::string> printed;
            const auto& lines = fakes.printer.lines;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // Ordinary lines are kept, and so is the very last line, even when it is a page
                // mark, because that mark ends the document and doesn't start another page.
                if (lines[k] != "<new page>" || k + 1 == lines.size()) {
                    printed.push_back(lines[k]);
                    continue;
                }
                // Makes sure three heading lines follow the mark before they are read; otherwise
                // the iterators below would run past the end.
                QVERIFY(k + 3 < lines.size());
                QCOMPARE(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                                  lines.begin() + static_cast<std::ptrdiff_t>(k) + 4),
                         std::vector<std::string>(expected.begin(), expected.begin() + 3));
                k += 3;
            }
            QCOMPARE(lines.back(), std::string("<new page>"));
            // Drops the closing page mark, just checked, which the report's own lines don't
            // contain.
            printed.pop_back();
            QCOMPARE(printed, expected);
            QCOMPARE(fakes.dialogs.shown.back().icon, Icon::Question);
        }
        QCOMPARE(fakes.printer.documents, 3);

        // Each view's CSV: the bet types', the odds', then the bankroll's.
        auto* exportButton = window.findChild<QPushButton*>("cmdExport");
        auto exported = [&](const char* name) {
            const QString path = QString::fromStdString((dir / name).string());
            // Takes the place of the file dialog. The path is captured by value because the window
            // keeps this function after the lambda around it has returned.
            window.ChooseCsvFile = [path] { return path; };
            exportButton->click();
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The printing loop ended on view 2, so the bet types are exported first without changing
        // the tab.
        QCOMPARE(tabs->currentIndex(), 2);
        QVERIFY(exportButton->isVisible() && exportButton->isEnabled());
        // The window puts the three bytes of the UTF-8 byte order mark before the core's text, so
        // the expected bytes need them too.
        QCOMPARE(exported("bet_types.csv"), "\xEF\xBB\xBF" + QByteArray::fromStdString(BetTypesCsv(state)));
        tabs->setCurrentIndex(1);
        QVERIFY(exportButton->isVisible() && exportButton->isEnabled());
        const QByteArray oddsCsv = exported("odds.csv");
        QCOMPARE(oddsCsv, "\xEF\xBB\xBF" + QByteArray::fromStdString(OddsCsv({odds})));
        QVERIFY(oddsCsv.contains("\r\nClassic crowd,Odds-on,"));
        tabs->setCurrentIndex(0);
        QVERIFY(exportButton->isVisible() && exportButton->isEnabled());
        const QString csvPath = QString::fromStdString((dir / "bankroll.csv").string());
        window.ChooseCsvFile = [&] { return csvPath; };
        exportButton->click();
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFRace,Ann,Seat 2,Seat 3,Seat 4\r\nStart,100000,100000,100000,100000\r\n"));
        // The heading, the Start row and each race's row end in a line break: 120 races give 122.
        QCOMPARE(bytes.count('\n'), races + 2);
        // A file that cannot be written is told, and nothing is left half written.
        window.ChooseCsvFile = [&] { return QString::fromStdString((dir / "no such folder" / "b.csv").string()); };
        // Called directly and not by the button, so that the result can be checked: false for a
        // folder that doesn't exist.
        QVERIFY(!window.ExportCsv());
        QCOMPARE(fakes.dialogs.shown.back().title, std::string("File Write Error"));
    }

    // The dollar axis of the bet types counts in whole, distinct dollars
    // whatever a seat has bet: nothing, a few dollars or thousands.
    // Half a meeting with the classic crowd, half with the Sharp Public: a
    // view for each, chosen in the crowd box, each with its own figures.
    void aMeetingThatMixedTheCrowds() {
        testing::TempDir dir;
        std::filesystem::copy_file(std::filesystem::path(qgetenv("VERDANO_ASSETS").toStdString()) / "HORSES.VD",
                                   dir / "HORSES.VD");
        testing::FakePorts fakes;
        SeededRandom random(18);
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        MeetingState state;
        StartProgram(state, dir.path());
        state.SoundOn = 0;
        state.HumanPlayers = 1;
        for (int s = 1; s <= 4; ++s) {
            state.PlayerNames[s] = "Seat " + std::to_string(s);
            state.PlayerCash[s] = 100000;
        }
        StartMeetingLog(state);
        const int classic = RunMeeting(state, ports, 4);
        state.SharpPublic = true;
        const int sharp = RunMeeting(state, ports, 4);
        // Both halves must have run at least one race, or there would be no second view to choose
        // and the crowd box checks below would fail for the wrong reason.
        QVERIFY(classic > 0 && sharp > 0);
        QCOMPARE(static_cast<int>(SharpPublicRaces(state).size()), sharp);

        Statistics window(state, ports);
        window.show();
        window.findChild<QTabWidget*>("Views")->setCurrentIndex(1);
        QCOMPARE(window.OddsViews().size(), std::size_t{2});
        auto* crowd = window.findChild<QComboBox*>("cboCrowd");
        QVERIFY(crowd);
        QCOMPARE(crowd->count(), 2);
        QCOMPARE(crowd->itemText(0), QString("Classic crowd"));
        QCOMPARE(crowd->itemText(1), QString("Sharp Public"));
        auto* line = window.findChild<QLabel*>("CrowdLine");
        auto starters = [&] {
            auto* chart = window.findChild<QChartView*>("OddsChart")->chart();
            return chart->title();
        };
        QCOMPARE(line->text(), QString("Odds set by the classic crowd."));
        QCOMPARE(window.Odds().Crowd, OddsCrowd::Classic);
        // Taken before the box is changed, as Odds() follows the view on show and would then give
        // the other crowd's figures.
        const std::int64_t classicStarters = window.Odds().Starters();
        crowd->setCurrentIndex(1);
        QCOMPARE(window.Odds().Crowd, OddsCrowd::SharpPublic);
        QCOMPARE(line->text(), QString("Odds set by the Sharp Public (its races of this meeting)."));
        QVERIFY(starters().contains(QString::number(window.Odds().Starters())));
        // The two views together must account for the starters of the whole history, so no starter
        // is lost or counted in both.
        QCOMPARE(classicStarters + window.Odds().Starters(), ReadOddsAgainstResults(dir.path()).Starters());
        // The printed report is the view's on show.
        fakes.dialogs.answers = {Answer::Yes};
        window.PrintCurrentView();
        // The printer's last line is the page mark, so the report's last line is the one before
        // it.
        QCOMPARE(fakes.printer.lines[fakes.printer.lines.size() - 2], OddsReportLines(window.Odds()).back());
        const QStringList unreadable = UnreadableOnAnyView(window);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
    }

    // One window is built for each amount, so the axis is worked out anew each time. A single race
    // logged by hand is enough to bring up the chart page; no race is run and no horse file is
    // needed.
    void theDollarAxisReadsInWholeDollars() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        state.PlayerCash.Fill(100000);
        StartMeetingLog(state);
        state.RaceId = "RACE00001";
        LogMeetingRace(state);
        for (const std::int64_t bet : {0, 2, 4, 7, 30, 2500, 123456}) {
            // Written straight into seat 1's first pool, past the betting rules, so that amounts
            // no real bet would give can be tried.
            state.PoolMoneyBet(1, 0) = bet;
            Statistics window(state, fakes.ports);
            QCOMPARE(Page(window, "BetTypes")->currentIndex(), 1);
            auto* chart = window.findChild<QChartView*>("BetTypesChart")->chart();
            auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
            QVERIFY(y);
            QVERIFY2(y->max() >= static_cast<double>(bet), qPrintable(QString::number(bet)));
            // The ticks from 0 to the top, every one a different whole dollar.
            const double step = y->tickType() == QValueAxis::TicksDynamic
                                    ? y->tickInterval()
                                    : (y->max() - y->min()) / (y->tickCount() - 1);
            QCOMPARE(y->min(), 0.0);
            // Steps below a dollar or with a fraction would make labels rounded to whole dollars
            // repeat: a step of 0.5 gives 0, 0.5, 1, 1.5.
            QVERIFY2(step >= 1.0 && step == std::floor(step), qPrintable(QString("%1: step %2").arg(bet).arg(step)));
            // The top has to fall on a tick: a top of 30 with a step of 10 divides into 3, while
            // 35 would leave the last tick short of the top.
            QVERIFY2(y->max() / step == std::floor(y->max() / step), qPrintable(QString::number(bet)));
        }
    }

    // The exotic pools in the bet types with the option on, the classic view
    // alone with it off, and every pool of the meeting exported either way.
    void theExoticPoolsAndThePoolsFile() {
        // Both passes use the same seed and setup but a fresh folder and state, so neither sees
        // the other's history; the option is set before the log is started.
        for (bool exotic : {true, false}) {
            testing::TempDir dir;
            std::filesystem::copy_file(
                std::filesystem::path(qgetenv("VERDANO_ASSETS").toStdString()) / "HORSES.VD", dir / "HORSES.VD");
            testing::FakePorts fakes;
            SeededRandom random(31);
            Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
            MeetingState state;
            StartProgram(state, dir.path());
            state.SoundOn = 0;
            state.HumanPlayers = 1;
            state.ExoticWagers = exotic;
            state.PlayerCash.Fill(100000);
            StartMeetingLog(state);
            const int races = RunMeeting(state, ports, 12);
            QVERIFY(races > 5);

            Statistics window(state, ports);
            window.show();
            window.findChild<QTabWidget*>("Views")->setCurrentIndex(2);
            window.findChild<QComboBox*>("cboSeat")->setCurrentIndex(2);  // the Automaton boxes the favourites
            auto* chart = window.findChild<QChartView*>("BetTypesChart")->chart();
            auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
            QVERIFY(axis);
            const QStringList pools = axis->categories();
            // Nine categories with the option on, the classic five with it off.
            QCOMPARE(pools.size(), exotic ? 9 : 5);
            QVERIFY(pools.first().startsWith("Win<br>"));
            QCOMPARE(pools.last().startsWith("Pick 3<br>"), exotic);
            const auto sets = qobject_cast<QBarSeries*>(chart->series().value(0))->barSets();
            for (int p = 0; p < pools.size(); ++p)
                QCOMPARE(sets[0]->at(p), static_cast<double>(state.PoolMoneyBet(3, p)));
            // Index 5 is the first pool after the classic five, numbered 0 to 4. It must hold
            // money with the option on and none with it off.
            QCOMPARE(state.PoolMoneyBet(3, 5) > 0, exotic);
            if (exotic) {
                QVERIFY(window.findChild<QChartView*>("BetTypesChart")->accessibleDescription().contains("Trifecta"));
                const QStringList unreadable = UnreadableOnAnyView(window);
                QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
            }

            // Export Pools: the file a byte for byte the core's, the classic pools in it either way.
            auto* button = window.findChild<QPushButton*>("cmdExportPools");
            QCOMPARE(button->text(), QString("Export P&ools..."));
            QVERIFY(button->isEnabled());
            const QString path = QString::fromStdString((dir / "pools.csv").string());
            window.ChoosePoolsFile = [path] { return path; };
            button->click();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QCOMPARE(bytes, QByteArray::fromStdString(PoolsCsv(state.PoolLedger)));
            // One heading, five rows a race, and with the option on a row for each entry of the
            // exotic ledger. Twelve races with it off give 61 line breaks.
            QCOMPARE(bytes.count("\r\n"), 1 + races * 5 + (exotic ? static_cast<int>(state.Exotics.Ledger.size()) : 0));
            QVERIFY(bytes.contains(",Quinella,"));
            QCOMPARE(bytes.contains(",Trifecta,"), exotic);
            // A file given up writes nothing; one that cannot be written is told.
            window.ChoosePoolsFile = [] { return QString(); };
            // An empty name stands for a dialog that was cancelled, and the export returns false.
            QVERIFY(!window.ExportPools());
            window.ChoosePoolsFile = [&] { return QString::fromStdString((dir / "no such folder" / "p.csv").string()); };
            QVERIFY(!window.ExportPools());
            QCOMPARE(fakes.dialogs.shown.back().title, std::string("File Write Error"));
            QVERIFY(fakes.dialogs.shown.back().text.find("The pools could not be written to ") == 0);
        }
    }

    // No horse file is copied, as no race is run here. The log is started but empty, which is what
    // puts all three pages on their empty state.
    void noRacesYet() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        state.PlayerCash.Fill(100000);
        StartMeetingLog(state);
        Statistics window(state, fakes.ports);
        window.show();
        for (const char* name : {"Bankroll", "Odds", "BetTypes"}) {
            QCOMPARE(Page(window, name)->currentIndex(), 0);
            QCOMPARE(window.findChild<QLabel*>(QString(name) + "Empty")->text(), QString("No races run yet"));
        }
        QVERIFY(!window.findChild<QPushButton*>("cmdExport")->isEnabled());
        QVERIFY(!window.findChild<QPushButton*>("cmdExportPools")->isEnabled());
        QVERIFY(!window.ExportPools());
        SaveShot(&window, "statistics_empty.png");
        const QStringList unreadable = UnreadableOnAnyView(window);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
        fakes.dialogs.answers = {Answer::Yes};
        window.findChild<QPushButton*>("cmdPrint")->click();
        // Printing stays possible with nothing to report: the question is still answered first,
        // and the page then says that there are no races.
        QCOMPARE(fakes.printer.lines,
                 (std::vector<std::string>{"BANKROLL", "", "  < No races run yet >", "<new page>"}));

        // A history from another game, but no race in this one: the odds show, the rest stay empty.
        std::string record(92, ' ');
        // Each replacement is as long as the stretch it covers (12, 1 and 7 characters), so the
        // record keeps its 92 characters and the later positions don't shift.
        record.replace(0, 12, "001RACE00001");
        record.replace(75, 1, "1");
        record.replace(80, 7, "  *1.20");
        testing::TempDir other;
        // The whole record is followed by a fragment far too short to be one; the count of one
        // starter below shows that it isn't taken for a runner.
        other.WriteFile("RACES.VD", record + "\r\n" + "torn");
        // The folder is changed before the second window is built, so that window reads the other
        // history while the state's own log is still empty.
        state.AppDir = other.path();
        Statistics second(state, fakes.ports);
        QCOMPARE(Page(second, "Odds")->currentIndex(), 1);
        QCOMPARE(Page(second, "Bankroll")->currentIndex(), 0);
        QCOMPARE(second.Odds().Starters(), 1);
    }

    void theRaceMenuOpensIt() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        auto* race = window.findChild<QMenu*>("mnuRace");
        QAction* item = window.Action("mnuStatistics");
        QVERIFY(item);
        QCOMPARE(race->actions().last(), item);
        QCOMPARE(item->text(), QString::fromUtf8("Statistics\u2026"));
        QVERIFY(item->isEnabled());
        QString opened;
        // Must be set up before the item is triggered: the window opens as a modal one and
        // trigger() doesn't return until it closes. The timer fires inside that wait, notes the
        // window's name and closes it; without it the test would hang.
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->objectName();
                w->close();
            }
        });
        item->trigger();
        QCOMPARE(opened, QString("Statistics"));
        // During a race the Race menu, and the item with it, is out of reach.
        state.View.MenusEnabled = false;
        // Changing the state alone doesn't touch the menus; the window takes it over on Refresh.
        window.Refresh();
        QVERIFY(!race->menuAction()->isEnabled());
    }
};

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
