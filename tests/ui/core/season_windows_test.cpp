// The season through the windows: the kind of game chosen in "How Many Human
// Players?" (an open meeting unless another is picked), the standings with
// the calendar on F8, and Next Race refused once the season is over.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "game/hall_of_fame.h"
#include "game/season_csv.h"
#include "game/season.h"
#include "support/modal_script.h"
#include "support/stock_game.h"
#include "ui/core/rorod.h"
#include "ui/core/season_windows.h"

using namespace verdano;

namespace {

using testing::Click;
using testing::Control;
using testing::ModalScript;

// An unset VERDANO_ASSETS yields an empty prefix, so the path becomes "/HORSES.VD". The first test
// checks that the text is not empty; the others pass it straight to StockGame.
std::string StockHorses() {
    const QByteArray assets = qgetenv("VERDANO_ASSETS");
    return testing::TempDir::ReadFrom(std::string(assets.constData()) + "/HORSES.VD");
}

// New Game with the kind of game given by its option number (-1 leaves the default).
void NewGame(testing::StockGame& game, int kind, QStringList& errors, bool& openMeetingFirst) {
    // The steps are registered and the script started before mnuNew is triggered, because the
    // windows open inside trigger() and the results are read as soon as it returns.
    ModalScript script;
    script.Then("GetNames", [&](QWidget* w) {
        auto* first = Control<QRadioButton>(w, "Option1(0)", script);
        // Read before the click below, which would hide which kind the window offers by default. A
        // missing radio button counts as not checked.
        openMeetingFirst = first && first->isChecked();
        if (kind >= 0)
            if (auto* option = Control<QRadioButton>(w, QString("Option1(%1)").arg(kind).toLatin1().constData(), script))
                option->click();
        // The buttons count from zero, so Command1(1) means two humans. The tests that follow rely
        // on that: HumanPlayers is 2 and a contest asks for two picks.
        Click(Control<QPushButton>(w, "Command1(1)", script));
    });
    script.Then("EditName", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
    script.Start();
    game.window.Action("mnuNew")->trigger();
    // Assignment replaces what an earlier call left in the caller's list. The "did not finish"
    // line must come after it, or the copy would wipe it out.
    errors = script.errors;
    if (!script.Finished()) errors << "the script did not finish";
}

}  // namespace

// Each slot is a test of its own that builds its game or state afresh, so the order of the slots
// does not matter. The modal windows are answered by a ModalScript whose handlers copy what they
// see into locals. The checks follow after the action returns, since a failing QVERIFY or QCOMPARE
// inside a handler would return from that handler and let the test run on.
class SeasonWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Three new games are started in the same window, open meeting, season and contest, so that
    // each check also shows the former kind being replaced: the season is inactive again once the
    // contest has started.
    void theKindOfGameIsChosenWithThePlayers() {
        const std::string horses = StockHorses();
        QVERIFY(!horses.empty());
        testing::StockGame game(horses, 5);
        QStringList errors;
        bool openFirst = false;
        NewGame(game, -1, errors, openFirst);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QVERIFY(openFirst);
        QVERIFY(!WindowSeason(game.window).Active);
        QVERIFY(WindowSeasonSetup(game.window) == nullptr);

        game.fakes.dialogs.answers.push_back(Answer::No);  // no saving the game before
        NewGame(game, GameChoice::kDefaultSeason, errors, openFirst);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QVERIFY(WindowSeason(game.window).Active);
        QCOMPARE(WindowSeason(game.window).Days, 10);
        QCOMPARE(game.state.HumanPlayers, std::int16_t{2});
        QVERIFY(WindowSeasonSetup(game.window) != nullptr);
        QVERIFY(!WindowContest(game.window).Active);

        // The season just started is a game that could be saved, so another No is queued before
        // the trigger. The first New Game of this test needed no answer.
        game.fakes.dialogs.answers.push_back(Answer::No);
        NewGame(game, GameChoice::kContest, errors, openFirst);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QVERIFY(!WindowSeason(game.window).Active);
        QVERIFY(WindowContest(game.window).Active);
        QCOMPARE(WindowContest(game.window).Races, 10);
        // The setup is kept for a contest as well as for a season; it was null for the open
        // meeting.
        QVERIFY(WindowSeasonSetup(game.window) != nullptr);
    }

    // The window is built directly on a contest and a state, without a main window. A pick is the
    // runner's index from zero, while entry 0 of a box is "No pick", so box index and pick differ
    // by one: pick 3 is shown as "4  Runner 4".
    void contestPicksOneBoxAHumanSeat() {
        MeetingState state;
        state.HumanPlayers = 2;
        state.FieldSize = 6;
        for (int e = 0; e < 6; ++e) state.RaceField[e].Name = "Runner " + std::to_string(e + 1);
        Contest contest = StartContest(10);
        // Seat 0 starts without a pick, seat 1 on the fourth runner. Seats 2 and 3 are the
        // computer's, as HumanPlayers is 2, and must come through unchanged.
        contest.Picks = {kNoPick, 3, 1, 2};
        ContestPicksWindow window(contest, state);
        auto* first = window.findChild<QComboBox*>("Combo1(0)");
        auto* second = window.findChild<QComboBox*>("Combo1(1)");
        QVERIFY(first && second);
        QVERIFY(!window.findChild<QComboBox*>("Combo1(2)"));  // a computer seat picks for itself
        // Six runners and the "No pick" entry.
        QCOMPARE(first->count(), 7);
        QCOMPARE(first->currentText(), QString("No pick"));
        QCOMPARE(second->currentText(), QString("4  Runner 4"));
        // Box index 6 must be stored as pick 5, and index 0 as kNoPick, which clears the 3 that
        // seat 1 held.
        first->setCurrentIndex(6);
        second->setCurrentIndex(0);
        window.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(contest.Picks[0], 5);
        QCOMPARE(contest.Picks[1], kNoPick);
        QCOMPARE(contest.Picks[2], 1);
    }

    void standingsOpenOnTheirKeyWithTheCalendar() {
        testing::StockGame game(StockHorses(), 5);
        // The season is put into the window directly, which skips the New Game windows and leaves
        // it at day 1, race 1 with no race run.
        StartWindowSeason(game.window, StartSeason(10));
        QAction* standings = game.window.Action("mnuStandings");
        QVERIFY(standings);
        QCOMPARE(standings->shortcut(), QKeySequence(Qt::Key_F8));
        ModalScript script;
        QStringList rows;
        const QString csvPath = QString::fromStdString((game.dir.path() / "standings.csv").string());
        script.Then("Standings", [&](QWidget* w) {
            if (auto* list = Control<QListWidget>(w, "List1", script))
                for (int k = 0; k < list->count(); ++k) rows << list->item(k)->text();
            // Must be set before cmdExport is clicked, since the export asks this function for its
            // path. The captured csvPath is a local of the test and outlives the window.
            if (auto* lines = qobject_cast<SeasonLinesWindow*>(w)) lines->ChooseCsvFile = [&] { return csvPath; };
            Click(Control<QPushButton>(w, "cmdExport", script));
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Start();
        standings->trigger();
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        // The export is the standings' CSV, behind the mark that says UTF-8.
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray written = csv.readAll();
        QVERIFY(written.startsWith("\xEF\xBB\xBF"));
        // The mark is three bytes long, so the text proper starts at offset 3. The expected text
        // is made anew from the window's season and the same state.
        QCOMPARE(written.mid(3).toStdString(),
                 StandingsCsv(ReadStandings(WindowSeason(game.window), game.state), game.state.HumanPlayers == 1));
        QVERIFY(written.contains("Section,Rank,Name,Earnings"));
        // Stops the test here when the list was not read, before rows[0] and rows[1] are indexed.
        QVERIFY(rows.size() > 3);
        QCOMPARE(rows[0], QString("Day 1 of 10, race 1 of 8"));
        // 10 days of 8 races, with none run yet.
        QCOMPARE(rows[1], QString("80 races left"));
        QVERIFY(rows.contains("The leading horses:"));
    }

    // A contest race played through the windows: the betting, the picks once
    // it has closed, the race, the results and the leaderboard, whose export
    // is the contest's scores.
    void aContestRaceIsPlayedThroughTheWindows() {
        testing::StockGame game(StockHorses(), 5);
        // The race is drawn and timed by this window, so the test waits until it is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        QStringList errors;
        bool openFirst = false;
        NewGame(game, GameChoice::kContest, errors, openFirst);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QVERIFY(WindowContest(game.window).Active);

        // A second script, as the one inside NewGame has ended with that call. This one covers the
        // windows of a single race in the order they open.
        ModalScript script;
        QStringList board;
        int picksBoxes = 0;
        const QString csvPath = QString::fromStdString((game.dir.path() / "contest.csv").string());
        script.Then("RaceType", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Then("Entries", [&](QWidget* w) {
            // A $2 win bet of the first player on runner 1, then the start.
            Click(Control<QPushButton>(w, "Label4(0)", script));
            if (auto* amount = Control<QLineEdit>(w, "Text1", script)) {
                QTest::keyClicks(amount, "2");
                // Return enters the typed amount; the BetCount check at the end shows that the bet
                // was taken.
                QTest::keyClick(amount, Qt::Key_Return);
            }
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("ContestPicks", [&](QWidget* w) {
            // Counted here while the window exists, and compared with the number of human seats
            // after the race.
            picksBoxes = static_cast<int>(w->findChildren<QComboBox*>().size());
            if (auto* first = Control<QComboBox>(w, "Combo1(0)", script)) first->setCurrentIndex(1);   // runner 1
            if (auto* second = Control<QComboBox>(w, "Combo1(1)", script)) second->setCurrentIndex(2); // runner 2
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("Payoffs", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Then("Leaderboard", [&](QWidget* w) {
            if (auto* list = Control<QListWidget>(w, "List1", script))
                for (int k = 0; k < list->count(); ++k) board << list->item(k)->text();
            if (auto* lines = qobject_cast<SeasonLinesWindow*>(w)) lines->ChooseCsvFile = [&] { return csvPath; };
            Click(Control<QPushButton>(w, "cmdExport", script));
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Start();
        game.window.Action("mnuNewGame")->trigger();
        // One millisecond a tick keeps the race short. Timer2 takes its pace from the view state,
        // so Refresh follows the change.
        game.window.Timer1()->setInterval(1);
        game.state.View.Timer2Interval = 1;
        game.window.Refresh();
        // The race goes on in the event loop after trigger() has returned. No single condition
        // marks its end, as a timer can rest between two stages, so all must hold at once: menus
        // back on, both timers stopped, the script used up and no modal window left open.
        QTRY_VERIFY_WITH_TIMEOUT(game.state.View.MenusEnabled && !game.window.Timer1()->isActive() &&
                                     !game.window.Timer2()->isActive() && script.Finished() &&
                                     QApplication::activeModalWidget() == nullptr,
                                 30000);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));

        const Contest& contest = WindowContest(game.window);
        QCOMPARE(picksBoxes, 2);  // one a human seat
        QCOMPARE(contest.RacesRun, 1);
        // The two human picks scored at the race's own prices, and cleared for the next race.
        const ContestPrices prices = PricesOfRace(game.state);
        // After one race the running total equals that race's score, so it can be compared with a
        // score worked out anew from the prices.
        QCOMPARE(contest.Score[0], std::int64_t{ContestScore(prices, 0)});
        QCOMPARE(contest.Score[1], std::int64_t{ContestScore(prices, 1)});
        // The loop covers the computer seats too, not just the two picks made above.
        for (int pick : contest.Picks) QCOMPARE(pick, kNoPick);
        QVERIFY(game.state.BetCount >= 1);
        QVERIFY(!board.isEmpty());
        QCOMPARE(board[0], QString("Handicapping contest: 1 of 10 races scored"));
        QCOMPARE(board.size(), 5);
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().mid(3).toStdString(), ContestCsv(contest, game.state));
    }

    void theHallOfFameReadsRowByRowAndPrints() {
        testing::StockGame game(StockHorses(), 5);
        Season season = StartSeason(5);
        SeasonRace r;
        r.RaceNumber = 40;
        r.Settled = true;
        season.Races.push_back(r);
        SeasonStandings standings;
        // The row expected below shows how these read: race 40 becomes RACE00040, and 1234 is in
        // tenths of a dollar, giving $123.40. The name Ann comes from the seat record added to
        // ByProfit.
        standings.Best = {1, 40, 1234, 0};
        BettorSeason seat;
        seat.Seat = 1;
        seat.Name = "Ann";
        standings.ByProfit.push_back(seat);
        // Written to the game's own folder before the menu item is triggered, so that the window
        // finds the entry there.
        QVERIFY(AddSeasonToHall(game.dir.path(), season, standings));
        QAction* hall = game.window.Action("mnuHall");
        QVERIFY(hall);
        ModalScript script;
        QStringList rows;
        script.Then("HallOfFame", [&](QWidget* w) {
            if (auto* list = Control<QListWidget>(w, "List1", script))
                for (int k = 0; k < list->count(); ++k) rows << list->item(k)->text();
            // Command2 prints and Command1 closes, so printing has to come first.
            Click(Control<QPushButton>(w, "Command2", script));
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Start();
        hall->trigger();
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QVERIFY(rows.contains("  $123.40 for $2 to win, Ann, RACE00040"));
        QCOMPARE(game.fakes.dialogs.shown.back().text, std::string(kPrintHallOfFame));
        QVERIFY(!game.fakes.printer.lines.empty());
        QCOMPARE(QString::fromStdString(game.fakes.printer.lines.front()), rows.front());
    }

    void nextRaceIsRefusedOnceTheSeasonIsOverAndStandingsWithoutOne() {
        testing::StockGame game(StockHorses(), 5);
        // No game was started through the menu, so the command is enabled by hand. Triggering a
        // disabled QAction does nothing, and the refusal would not be reached.
        game.state.View.NextRaceEnabled = true;
        game.window.Refresh();
        game.window.Action("mnuStandings")->trigger();
        QCOMPARE(game.fakes.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(game.fakes.dialogs.shown.back().text, std::string(kNoSeasonText));

        Season over = StartSeason(5);
        // Filling the season to TotalRaces() with settled races makes it over without running
        // them. Race numbers start at 1, hence k + 1.
        for (int k = 0; k < over.TotalRaces(); ++k) {
            SeasonRace r;
            r.RaceNumber = k + 1;
            r.Settled = true;
            over.Races.push_back(r);
        }
        StartWindowSeason(game.window, over);
        game.window.Action("mnuNewGame")->trigger();
        // Exactly one dialog more than after the standings request: the refusal is told once and
        // nothing else is asked.
        QCOMPARE(game.fakes.dialogs.shown.size(), std::size_t{2});
        QCOMPARE(game.fakes.dialogs.shown.back().text, std::string(kSeasonOverText));
        Contest done = StartContest(3);
        done.RacesRun = 3;
        // An empty season goes in with the contest, so the refusal now has to come from the
        // contest, whose three races have all been run.
        StartWindowSeason(game.window, Season{}, done);
        game.window.Action("mnuNewGame")->trigger();
        QCOMPARE(game.fakes.dialogs.shown.back().text, std::string(kContestOverText));
        // Both refusals came before a race was recorded on disk.
        QVERIFY(!QFile::exists(QString::fromStdString((game.dir.path() / "RACES.VD").string())));
    }
};

QTEST_MAIN(SeasonWindowsTest)
#include "season_windows_test.moc"
