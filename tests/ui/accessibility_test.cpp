// Every window of the game as a screen reader meets it: each visible
// control has a name, each clickable one an action; the entries window's
// figures say whose they are, and its pictures and arrows can be pressed.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "game/main_window.h"
#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "support/accessibility.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/accessibility.h"
#include "ui/core/about.h"
#include "ui/core/catalog.h"
#include "ui/core/edit_name.h"
#include "ui/core/get_names.h"
#include "ui/core/race_type.h"
#include "ui/core/rorod.h"
#include "ui/core/save_load.h"
#include "ui/core/season_windows.h"
#include "ui/reports/form_window.h"
#include "ui/wagering/exotic_ticket.h"
#include "ui/wagering/tote_board.h"
#include "game/contest.h"
#include "ui/platform/qt_ports.h"
#include "ui/racing/photo.h"
#include "ui/wagering/bets.h"
#include "ui/wagering/entries.h"
#include "ui/wagering/payoffs.h"

using namespace verdano;
using testing::AccessibilityProblems;
using testing::AccessibleName;
using testing::ShowForScreenReader;

namespace {

// Eight runners, three seats with money, two bets placed and the race run.
MeetingState RunRace(const std::filesystem::path& dir) {
    MeetingState s;
    StartProgram(s, dir);
    s.HumanPlayers = 2;
    s.RaceId = "RACE00012";
    // Seats count from 1, so the empty first name only fills slot 0 and lets the seat number index
    // the array directly. All four seats get a name and money, though only two are human.
    const char* names[] = {"", "Ann", "Bob", "Automaton", "Handicapper"};
    for (int seat = 1; seat <= 4; ++seat) {
        s.PlayerNames[seat] = names[seat];
        s.PlayerCash[seat] = 10000;
    }
    testing::SetUpField(s, testing::MixedHorses(8), 8);
    // Every tenth entry is set, one for each runner: runner index 0 gives entry 0 the value 0,
    // index 7 gives entry 70 the value 21.
    for (int i = 0; i < 8; ++i) s.View.Image1Art[i * 10] = 3 * i;
    // The fixed seed makes the race repeatable. The ratings and the simulation draw from this one
    // generator in turn, so an extra draw or a change of order gives a different race to every
    // test that calls this function.
    ClockRandom random(7);
    ComputeFurlongRatings(s, random);
    PutRaceOnTrack(s, SimulateRace(s, random));
    // The last frame stands for a race that is over. FrameTotal is read only after the race has
    // been put on the track; a test that wants the time before the off sets FrameNo back to 0.
    s.FrameNo = s.FrameTotal;
    s.BetSlips[0] = "1000100101";
    s.BetSlips[1] = "2000050203";
    // The count is kept by hand and must match the slips filled above, slots 0 and 1.
    s.BetCount = 2;
    return s;
}

// A macro rather than a function, because a failed QVERIFY returns from the function it stands in:
// here that ends the test itself and reports the caller's line. The window is shown before it is
// searched for problems, and the do-while makes the whole a single statement. The argument is
// evaluated several times, so it must be an expression that can be repeated without effect.
#define VERIFY_READABLE(window)                                                  \
    do {                                                                         \
        QVERIFY(ShowForScreenReader(window));                                    \
        const QStringList problems = AccessibilityProblems(window);              \
        QVERIFY2(problems.isEmpty(), qPrintable((window)->objectName() + ":\n" + \
                                                problems.join('\n')));           \
    } while (false)

}  // namespace

// Qt Test runs each private slot as a test of its own. Each slot builds its own state and windows,
// so none relies on what another left behind. A press sent through the accessibility interface is
// followed by a QTRY check, which keeps the event loop running until the result shows; a key sent
// by QTest has been handled when the call returns, so a plain compare is enough after it.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // No race is run here. The photo and results buttons and the four places of the board are
    // switched on in the view state, which is enough for the window to show them.
    void mainWindowAfterARace() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        state.View.PhotoButtonVisible = state.View.ResultsButtonVisible = true;
        for (int p = 0; p < 4; ++p) {
            state.View.BoardNumbers[p] = std::to_string(p + 1);
            state.View.BoardNames[p] = "Horse " + std::to_string(p + 1);
        }
        // The window was built before the view state was changed, so without this call the check
        // would not cover the buttons and board names set above.
        window.Refresh();
        VERIFY_READABLE(&window);
        QCOMPARE(AccessibleName(&window, "Image3"), QString("Grandstand"));
        QString opened;
        // Armed before the press, because a modal window may hold up the calling code until it is
        // closed. The timer fires once, notes which window is open and closes it. If none has
        // opened by then, the name stays empty and the compare below fails instead of the test
        // hanging.
        QTimer::singleShot(100, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->objectName();
                w->close();
            }
        });
        QVERIFY(testing::PressAccessibly(window.findChild<QWidget*>("Image3")));
        QTRY_COMPARE(opened, QString("About"));
    }

    void entriesWindow() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RunRace(dir.path());
        // Back to the first frame, so the window opens on a race still to be run although the
        // state holds a finished one.
        state.FrameNo = 0;
        Entries window(state, fakes.ports);
        VERIFY_READABLE(&window);
        // The number in brackets counts from 0 while runners count from 1, so "Label2(2)" belongs
        // to runner 3.
        auto label = [&](const QString& name) { return window.findChild<QLabel*>(name); };

        // Each figure reads with its runner.
        QCOMPARE(AccessibleName(&window, "Label2(2)"), "Runner 3 odds " + label("Label2(2)")->text().trimmed());
        // A figure shown as dashes must be spoken as "none", so the expected text makes the same
        // change.
        QCOMPARE(AccessibleName(&window, "Label5(2)"),
                 "Runner 3 win money " + label("Label5(2)")->text().trimmed().replace("---", "none"));
        QCOMPARE(AccessibleName(&window, "Image1(2)"), QString("Runner 3 picture"));
        // A runner's caption reads its whole row, and its bet button names the horse.
        const QString horse = label("Label1(2)")->text().mid(4).trimmed();
        const QString odds = label("Label2(2)")->text().trimmed();
        QCOMPARE(AccessibleName(&window, "Label1(2)"),
                 QString("Runner 3, %1, odds %2, win money %3")
                     .arg(horse, odds, label("Label5(2)")->text().trimmed().replace("---", "none")));
        QCOMPARE(AccessibleName(&window, "Label4(2)"), QString("Bet on 3, %1, %2").arg(horse, odds));
        QCOMPARE(AccessibleName(&window, "List1"), QString("Past performances"));

        // In reading order a runner's caption then its bet button, runner by runner.
        QStringList order;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
        // Only the direct children are walked, in the order the accessibility tree gives them,
        // which is the order being tested. Controls marked invisible are passed over, as a reader
        // would not meet them.
        for (int c = 0; c < root->childCount(); ++c) {
            QAccessibleInterface* child = root->child(c);
            if (child->state().invisible) continue;
            const QString name = child->text(QAccessible::Name);
            // The comma tells a caption from a figure: "Runner 3, (horse), odds ..." is kept and
            // cut at its first comma to "Runner 3", while the figure's name "Runner 3 odds ..."
            // has no ", odds " and is left out.
            if (name.startsWith("Runner ") && name.contains(", odds ")) order << name.section(',', 0, 0);
            else if (name.startsWith("Bet on ")) order << name.section(',', 0, 0);
        }
        QStringList expected;
        for (int i = 1; i <= state.FieldSize; ++i) expected << QString("Runner %1").arg(i) << QString("Bet on %1").arg(i);
        // Joined into one string, so a failure prints the whole order found beside the whole order
        // expected, "Runner 1; Bet on 1; Runner 2; ...".
        QCOMPARE(order.join("; "), expected.join("; "));

        // The arrows page the pools when pressed through the bus, and so do the keys.
        QCOMPARE(AccessibleName(&window, "Image2(0)"), QString("Previous pool"));
        QCOMPARE(AccessibleName(&window, "Image2(1)"), QString("Next pool"));
        // From here each step starts from the pool the last one left: the arrow goes from Win to
        // Place, Page Down to Show, two Page Ups back to Win, and one more wraps round to the
        // exactas. A step added or removed shifts all the checks after it.
        QVERIFY(testing::PressAccessibly(window.findChild<QWidget*>("Image2(1)")));
        QTRY_COMPARE(label("Label3")->text(), QString("Place Pool"));
        QCOMPARE(AccessibleName(&window, "Label5(2)"), "Runner 3 place money " + label("Label5(2)")->text().trimmed().replace("---", "none"));
        QTest::keyClick(&window, Qt::Key_PageDown);
        QCOMPARE(label("Label3")->text(), QString("Show Pool"));
        QCOMPARE(LastAnnouncement(&window), "Show Pool, " + label("Label7")->text());
        QTest::keyClick(&window, Qt::Key_PageUp);
        QTest::keyClick(&window, Qt::Key_PageUp);
        QCOMPARE(label("Label3")->text(), QString("Win Pool"));
        QTest::keyClick(&window, Qt::Key_PageUp);  // round to the last exacta view
        QVERIFY2(label("Label3")->text().startsWith("Exacta: "), qPrintable(label("Label3")->text()));
        // In an exacta view the figure is named by the view's title, then the runner's number, in
        // place of the "Runner 3 win money" form.
        QVERIFY2(AccessibleName(&window, "Label5(2)").startsWith(label("Label3")->text() + " 3, "),
                 qPrintable(AccessibleName(&window, "Label5(2)")));
        // Wraps forward again to the Win Pool, which the last check of this test expects to find.
        QTest::keyClick(&window, Qt::Key_PageDown);

        // A runner's picture and caption select it.
        QVERIFY(testing::PressAccessibly(window.findChild<QWidget*>("Image1(4)")));
        // The entry is the index from the control's name, counted from 0. The caption pressed next
        // belongs to another runner, so the second compare cannot pass on the selection left by
        // the first.
        QTRY_COMPARE(window.Presenter().SelectedEntry(), 4);
        QVERIFY(testing::PressAccessibly(window.findChild<QWidget*>("Label1(6)")));
        QTRY_COMPARE(window.Presenter().SelectedEntry(), 6);

        window.findChild<QPushButton*>("Label4(0)")->click();  // the amount box opens
        auto* amount = window.findChild<QLineEdit*>("Text1");
        QVERIFY(amount->isVisible());
        QCOMPARE(AccessibleName(&window, "Text1"), QString("How Much?"));
        // The window is checked a second time because the amount box was not open during the first
        // check.
        VERIFY_READABLE(&window);
        // The key goes to the box and not to the window. With the box open it must not page the
        // pools, so the label still reads Win Pool.
        QTest::keyClick(amount, Qt::Key_PageDown);  // the amount comes first
        QCOMPARE(label("Label3")->text(), QString("Win Pool"));
    }

    // Each window lives in its own block and is destroyed before the next one opens. The state is
    // shared by all the blocks, so what one writes to it is there for those that follow.
    void smallerWindows() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RunRace(dir.path());
        {
            Bets window(state, fakes.ports);
            VERIFY_READABLE(&window);
            QCOMPARE(AccessibleName(&window, "List1"), QString("Bets"));
        }
        {
            // The finishers are set by hand, 2 then 5 then 1, whatever order the simulated race
            // gave, and before the results window is built from the state.
            state.View.BoardNumbers[0] = "2";
            state.View.BoardNumbers[1] = "5";
            state.View.BoardNumbers[2] = "1";
            Payoffs window(state, fakes.ports);
            VERIFY_READABLE(&window);
            QCOMPARE(AccessibleName(&window, "List1"), QString("Results"));
            QVERIFY(window.findChild<QWidget*>("List1")->accessibleDescription().startsWith("Columns: horse"));
            // The prices read as a table: each cell its finisher and its pool.
            auto text = [&](const QString& name) { return window.findChild<QLabel*>(name)->text(); };
            // The dashes between number and name are not spoken: a text like "2--Name" is expected
            // as "2 Name", with runs of blanks made one.
            const QString winner = text("Label2(0)").replace("--", " ").simplified();
            QCOMPARE(AccessibleName(&window, "Label3(0)"), QString("1st %1, Win: $%2").arg(winner, text("Label3(0)").trimmed()));
            const QString second = text("Label2(1)").replace("--", " ").simplified();
            // Cell 3 is the second finisher's win price, as the cells run three to a finisher.
            // Only the winner pays to win, so the cell must say "no price" and not be left without
            // words.
            QCOMPARE(AccessibleName(&window, "Label3(3)"), QString("2nd %1, Win: no price").arg(second));
            QTRY_VERIFY(LastAnnouncement(&window).startsWith("Results: 1st " + winner + ", Win $"));
            QVERIFY(window.findChild<QWidget*>("Announcer")->isVisible());
            // Told once: the window reads no description of the results, nor
            // the finishers and prices of its table beside the news.
            QVERIFY(!window.accessibleDescription().contains("Results"));
            // These cells are on the screen for the eye but must be reported as invisible in the
            // accessibility tree. The cell's name is the failure message, so a failure says which
            // one was still exposed.
            for (const char* cell : {"Label2(0)", "Label3(0)", "Label1(0)", "Label6"})
                QVERIFY2(QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(cell))->state().invisible, cell);
        }
        {
            Photo window(state);
            VERIFY_READABLE(&window);
            // Read aloud, the photo is the order of finish with the margins.
            const QString order = window.accessibleDescription();
            QVERIFY2(order.startsWith("Order of finish: 1st "), qPrintable(order));
            // Only the fixed wording is compared, because the horses and margins come from the
            // simulated race.
            QVERIFY2(order.contains(", by ") && order.contains(" behind; 3rd "), qPrintable(order));
        }
        {
            About window;
            VERIFY_READABLE(&window);
            // Its two rules are hidden from a screen reader.
            int rules = 0;
            for (QFrame* frame : window.findChildren<QFrame*>()) {
                // QLabel is a QFrame too, so the search also returns the window's labels; the
                // shape picks out the rules. The count checked after the loop keeps the test from
                // passing when no rule was found at all.
                if (frame->frameShape() != QFrame::HLine) continue;
                ++rules;
                QAccessibleInterface* rule = QAccessible::queryAccessibleInterface(frame);
                QVERIFY(rule && rule->state().invisible);
            }
            QCOMPARE(rules, 2);
        }
        {
            Catalog window;
            VERIFY_READABLE(&window);
        }
        {
            RaceType window(state);
            VERIFY_READABLE(&window);
        }
        {
            GetNames window(state, fakes.ports);
            VERIFY_READABLE(&window);
        }
        {
            EditName window(state);
            VERIFY_READABLE(&window);
        }
        {
            SaveLoad window(state, fakes.ports, SaveLoadForm::Mode::Save);
            VERIFY_READABLE(&window);
        }
    }

    // The windows of the form book, the seasons, the contest, the exotic
    // tickets and the tote board read as the others do.
    void theNewerWindows() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RunRace(dir.path());
        {
            FormWindow window(state, fakes.ports, 1, "HORSE 1");
            VERIFY_READABLE(&window);
        }
        {
            SeasonLinesWindow window("SeasonStandings", "Season Standings",
                                     {"Day 1 of 10, race 1 of 8", "", "  1  Horse 1   $12,000"});
            VERIFY_READABLE(&window);
        }
        {
            Contest contest = StartContest(10);
            ContestPicksWindow window(contest, state);
            VERIFY_READABLE(&window);
        }
        {
            // The option stays on in the shared state for the blocks below, and the results and
            // entries windows at the end depend on it.
            state.ExoticWagers = true;
            ExoticTicketWindow window(state, fakes.ports);
            VERIFY_READABLE(&window);
        }
        {
            // The tote board before the off and after the race, with a line each runner.
            state.Tote.MorningLine.assign(8, "5-1");
            ToteBoardWindow before(state, false);
            VERIFY_READABLE(&before);
            // The first board is still open while this one is checked, since both live to the end
            // of the block.
            ToteBoardWindow after(state, true);
            VERIFY_READABLE(&after);
        }
        {
            // The windows that open it, with their buttons for the option.
            Payoffs results(state, fakes.ports);
            VERIFY_READABLE(&results);
            Entries entries(state, fakes.ports);
            VERIFY_READABLE(&entries);
        }
    }

    // A name box reads whole when a reader reads its line run by run, as
    // Orca does ("Human Tw selected" was the toolkit's empty runs).
    void aNameBoxReadsItsWholeName() {
        testing::TempDir dir;
        MeetingState state = RunRace(dir.path());
        state.PlayerNames[2] = "Human Two";
        EditName window(state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* box = window.findChild<QLineEdit*>("Text1(1)");
        QVERIFY(box);
        box->setText("Human Two");
        // "Human Two" has nine characters, so the selection covers the whole name.
        box->setSelection(0, 9);
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(text);
        QString read;
        // The loop has no step of its own and moves on only by the end of each run. The check
        // inside requires that end to lie past the offset, so an empty run fails the test instead
        // of looping for ever. Start and end are zeroed on each pass, so a call that sets neither
        // fails as well.
        for (int offset = 0; offset < text->characterCount();) {
            int start = 0, end = 0;
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && end > offset, qPrintable(QString("run %1-%2 at %3").arg(start).arg(end).arg(offset)));
            // The end is exclusive and becomes the next offset, so the runs add up to the name
            // with no character lost or doubled. A run that ended early would still be joined
            // correctly by the one after it.
            read += text->text(offset, end);
            offset = end;
        }
        QCOMPARE(read, QString("Human Two"));
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), QString("Human Two"));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), QString("Human Two"));
    }

    // A dialog's news is not told inside the dialog: a reader would say the
    // whole dialog before it.
    void aDialogsNewsStandsOutsideTheDialog() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod main(state, fakes.ports);
        main.show();
        QDialog dialog(&main);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Announce(&dialog, "Bet placed");
        QCOMPARE(LastAnnouncement(&dialog), QString("Bet placed"));
        // The search goes through all descendants, and the dialog is itself a child of the main
        // window, so finding the announcer does not yet show that it stands outside the dialog.
        // The walk up its parents below proves that.
        QWidget* announcer = main.findChild<QWidget*>("Announcer");
        QVERIFY(announcer && announcer->isVisible());
        for (QAccessibleInterface* up = QAccessible::queryAccessibleInterface(announcer); up; up = up->parent()) {
            QVERIFY(up->role() != QAccessible::Dialog);
            // The application is the root of the tree, so nothing above it needs to be looked at.
            if (up->role() == QAccessible::Application) break;
        }
    }

    // Any clickable label of the game, in whatever window, can be pressed.
    void everyClickableLabelCanBePressed() {
        QDialog window;
        window.setWindowTitle("Sample");
        auto* label = new ClickableLabel("Horse 1", &window);
        auto* picture = new ClickableLabel(&window);
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        picture->setPixmap(pixmap);
        // A picture has no text to take a name from, so it is given one here; the other label is
        // read by its caption.
        picture->setAccessibleName("Horse 1 picture");
        // Moved down so that it does not lie over the text label, which stays at the top left
        // corner.
        picture->move(0, 40);
        int clicks = 0;
        connect(label, &ClickableLabel::clicked, [&] { ++clicks; });
        // The picture adds 10 and the text label 1, so the total tells which one was pressed: 1
        // after the first press and 11 after the second. A second press that reached the wrong
        // label would give 2.
        connect(picture, &ClickableLabel::clicked, [&] { clicks += 10; });
        VERIFY_READABLE(&window);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::StaticText);
        QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
        QVERIFY(testing::PressAccessibly(label));
        QTRY_COMPARE(clicks, 1);
        QVERIFY(testing::PressAccessibly(picture));
        QTRY_COMPARE(clicks, 11);
    }

    void messageBoxesAndHelp() {
        QtDialogs dialogs;
        for (Icon icon : {Icon::None, Icon::Information, Icon::Exclamation, Icon::Question}) {
            // The starting entry is itself a problem, so the test fails if no box was open when
            // the timer fired. An empty list can only come from a box that was really checked.
            QStringList problems = {"no box"};
            // Armed before the call to Message, which does not return until its box is closed;
            // closing it here is what lets the loop go on to the next icon.
            QTimer::singleShot(30, [&] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    problems = AccessibilityProblems(box);
                    box->close();
                }
            });
            dialogs.Message("Error Opening the HORSES DATABASE!", "Verdano", icon,
                            icon == Icon::Question ? Buttons::YesNo : Buttons::Ok);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        }

        QTemporaryDir dir;
        QFile file(dir.filePath("VD.HLP"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><a name=\"41004\"></a><h1>Contents</h1></body></html>");
        // Closing writes the buffered text to disk before the viewer opens the file. The anchor in
        // it bears the number passed to ShowTopic.
        file.close();
        QtHelpViewer help;
        help.ShowTopic((dir.path() + "/VD.HLP").toStdString(), 41004);
        VERIFY_READABLE(help.Window());
        help.Window()->close();
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the slots. The moc file is
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
