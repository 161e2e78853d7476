// The results window and the Bets window: their controls and where their
// buttons lead.
#include <functional>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/wagering/bets.h"
#include "ui/wagering/payoffs.h"

using namespace verdano;

namespace {

// A race of six on dirt, 2 won from 5 and 1; Ann's $10 to win on 2 paid $45.
void SetUpRace(MeetingState& state, const std::filesystem::path& dir) {
    state.AppDir = dir;
    state.FieldSize = 6;
    state.RaceFurlongs = 6;
    state.RaceId = "RACE00007";
    for (int i = 0; i < 6; ++i) state.RaceField[i] = testing::MakeHorse(i + 1, "Horse " + std::to_string(i + 1));
    state.View.BoardNumbers[0] = "2";
    state.View.BoardNumbers[1] = "5";
    state.View.BoardNumbers[2] = "1";
    // 1000 of the 4500 is on horse 2, and $2 * 4500 / 1000 gives the 9.00 expected in the results;
    // Ann's $10 at the same rate is 45.
    state.WinPool = 4500;
    state.PoolAmounts(1, 1) = 1000;
    const char* names[] = {"Ann", "Bob", "Automaton", "Handicapper"};
    for (int seat = 1; seat <= 4; ++seat) {
        state.PlayerNames[seat] = names[seat - 1];
        state.PlayerCash[seat] = 500;
    }
    // The Bets window lists the first slip under Ann as $10 to win on 2 and the second under Bob
    // as $5 to place on 4. Seats 3 and 4 have none, which the check for an empty listing depends
    // on.
    state.BetSlips[0] = "1000100101";
    state.BetSlips[1] = "2000050203";
    // BetCount has to match the slips filled in, and BetPayouts goes by the same index as
    // BetSlips.
    state.BetCount = 2;
    state.BetPayouts[0] = 45;
}

// Copies the texts out, so they can still be compared after the window that owned the list has
// closed.
QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

class PayoffsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void ControlsShowTheResults() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        SetUpRace(state, dir.path());
        Payoffs window(state, fakes.ports);
        QCOMPARE(window.windowTitle(), QString("Race #7 Results (6f)"));
        QCOMPARE(window.findChild<QLabel*>("Label6")->text(), QString("$2 Mutual Prices:"));
        QCOMPARE(window.findChild<QLabel*>("Label2(0)")->text(), QString(" 2--Horse 2                  "));
        QCOMPARE(window.findChild<QLabel*>("Label3(0)")->text(), QString("9.00"));
        // In rows of three for win, place and show, cell 3 is the second horse's win price and
        // cells 6 and 7 the third's win and place: prices that do not exist.
        for (int cell : {3, 6, 7}) QCOMPARE(window.findChild<QLabel*>(QString("Label3(%1)").arg(cell))->text(), QString("- - - "));
        QVERIFY(window.findChild<QLabel*>("Label5(0)")->text().startsWith("$2 Exacta 2-5 pays $ "));
        QVERIFY(window.findChild<QLabel*>("Label5(1)")->text().startsWith("$2 Quinella 2-5 pays $"));
        QCOMPARE(window.findChild<QLabel*>("Label4")->text(), QString("Times: "));  // no history yet
        QVERIFY(window.findChild<QListWidget*>("List1"));
        for (const char* name : {"Label1(0)", "Label1(1)", "Label1(2)"}) QVERIFY(window.findChild<QLabel*>(name));
        QCOMPARE(window.findChild<QPushButton*>("Command1")->text(), QString("&OK"));
        QCOMPARE(window.findChild<QPushButton*>("Command2")->text(), QString("&See Winnings"));
        QCOMPARE(window.findChild<QPushButton*>("Command3")->text(), QString("&Print"));
    }

    void SeeWinningsOpensBetsWithWinnings() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        SetUpRace(state, dir.path());
        // Starts from 1 so that the 2 seen in the Bets window must have been set by the button.
        state.BetsViewMode = 1;
        Payoffs window(state, fakes.ports);
        QString caption;
        QStringList lines;
        int modeSeen = 0;
        // Queued before the click, because the click does not return until the modal window is
        // closed; the timer fires inside that window's event loop. QVERIFY in here leaves only the
        // lambda, so what was seen is copied out and compared afterwards.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal && modal->objectName() == "Bets");
            caption = modal->windowTitle();
            modeSeen = state.BetsViewMode;
            lines = Items(modal->findChild<QListWidget*>("List1"));
            modal->findChild<QPushButton*>("Command1")->click();
        });
        window.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(caption, QString("Bets Placed"));
        QCOMPARE(modeSeen, 2);
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines[0], QString("ANN's BETS:"));
        QCOMPARE(lines[2], QString("   $10   2   Win   Won $45"));
    }

    void PrintAsksThenPrintsThroughThePrinter() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        SetUpRace(state, dir.path());
        Payoffs window(state, fakes.ports);
        // The answer is lined up before the click, since the box is asked and answered within it.
        // After No nothing may reach the printer.
        fakes.dialogs.answers = {Answer::No};
        window.findChild<QPushButton*>("Command3")->click();
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(fakes.dialogs.shown[0].text, std::string("Print the Results report now?"));
        QVERIFY(fakes.printer.lines.empty());

        fakes.dialogs.answers = {Answer::Yes};
        window.findChild<QPushButton*>("Command3")->click();
        QCOMPARE(fakes.printer.documents, 1);
        QVERIFY(fakes.printer.lines.size() > 20);
        QCOMPARE(fakes.printer.lines[1], std::string(28, ' ') + "RACE #7 RESULTS (6F)");
        QCOMPARE(state.BetsViewMode, std::int16_t{2});
    }

    // The close box and Escape go the way of OK (the claims are reported there).
    void OkClosesTheWindowAndSoDoEveryOtherWayOut() {
        // Return is sent to the widget with the focus, as a real key press would be, and to the
        // window itself if nothing has it.
        const std::function<void(Payoffs&)> ways[] = {
            [](Payoffs& w) { w.findChild<QPushButton*>("Command1")->click(); },
            [](Payoffs& w) { QTest::keyClick(&w, Qt::Key_Escape); },
            [](Payoffs& w) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return); },
            [](Payoffs& w) { w.close(); },
        };
        for (const auto& leave : ways) {
            testing::TempDir dir;
            testing::FakePorts fakes;
            MeetingState state;
            SetUpRace(state, dir.path());
            Payoffs window(state, fakes.ports);
            window.show();
            window.activateWindow();
            // focusWidget() is null while no window of the program is active, so the Return case
            // depends on this wait.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            leave(window);
            QVERIFY(!window.isVisible());
            // A plain QDialog reports Rejected for Escape and for the close box; here both must
            // give Accepted like OK.
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
    }

    void BetsWindowListsEachSeatInItsMode() {
        testing::FakePorts fakes;
        MeetingState state;
        SetUpRace(state, {});
        // Set before the window is made, as the first seat is already listed when the constructor
        // returns.
        state.BetsViewMode = 1;
        Bets bets(state, fakes.ports);
        QCOMPARE(bets.windowTitle(), QString("Bets Placed"));
        auto* list = bets.findChild<QListWidget*>("List1");
        for (int k = 0; k < 4; ++k) QVERIFY(bets.findChild<QRadioButton*>(QString("Option1(%1)").arg(k)));
        QCOMPARE(bets.findChild<QRadioButton*>("Option1(1)")->text(), QString("Bob"));
        QVERIFY(bets.findChild<QRadioButton*>("Option1(0)")->isChecked());
        QCOMPARE(Items(list).last(), QString("  TOTAL WAGERS: $10"));  // bets only: no winnings
        // The buttons count from zero and the seats from one, so Option1(1) is seat 2, Bob, and
        // Option1(2) is seat 3.
        bets.findChild<QRadioButton*>("Option1(1)")->click();
        QCOMPARE(Items(list)[0], QString("BOB's BETS:"));
        QCOMPARE(Items(list)[2], QString("    $5   4   Place"));
        bets.findChild<QRadioButton*>("Option1(2)")->click();
        QCOMPARE(Items(list)[2], QString("  < No Bets Placed >"));
        QCOMPARE(bets.findChild<QPushButton*>("Command1")->text(), QString("&OK"));
    }

    // Every seat's name shows whole in the window's font, up to its 20 characters.
    void BetsWindowShowsEverySeatNameWhole() {
        testing::FakePorts fakes;
        MeetingState state;
        SetUpRace(state, {});
        const char* names[] = {"Bartholomew Longname", "WWWWWWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMMMMMM", "Ann"};
        for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = names[seat - 1];
        Bets bets(state, fakes.ports);
        // Sizes are final only once the window has been laid out and shown, so nothing is measured
        // before that.
        bets.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bets));
        auto* list = bets.findChild<QListWidget*>("List1");
        for (int k = 0; k < 4; ++k) {
            auto* seat = bets.findChild<QRadioButton*>(QString("Option1(%1)").arg(k));
            QCOMPARE(seat->text(), QString(names[k]));
            // sizeHint() covers the radio mark and the whole text, so a button at least that wide
            // cuts nothing off.
            QVERIFY2(seat->sizeHint().width() <= seat->width(),
                     qPrintable(QString("%1: %2 > %3").arg(names[k]).arg(seat->sizeHint().width()).arg(seat->width())));
            QVERIFY(seat->geometry().right() < list->geometry().left());
            // A name may be set smaller to fit, but not below 6 points; pointSizeF() gives -1 for
            // a font sized in pixels, which would fail here too.
            QVERIFY(seat->font().pointSizeF() >= 6.0);
        }
        QCOMPARE(bets.findChild<QRadioButton*>("Option1(3)")->font(), bets.font());  // a short name as it was
        // The list, narrowed for the names, still shows its longest lines whole.
        state.BetsViewMode = 2;
        // Ten digits, near the 32-bit limit of 2147483647, to make the cash text about as long as
        // it can get.
        state.PlayerCash[2] = 2000000000;
        // Lists the seat again so that the new mode and cash are taken up by the open window.
        bets.ListSeat(2);
        // The viewport leaves out the frame and any scroll bar, so its width is the room a line
        // really has.
        for (const QString& line : Items(list))
            QVERIFY2(QFontMetrics(list->font()).horizontalAdvance(line) <= list->viewport()->width(), qPrintable(line));
    }
};

QTEST_MAIN(PayoffsWindowTest)
#include "payoffs_window_test.moc"
