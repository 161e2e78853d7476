// The Tote Board window's wiring: its button and Alt+A in the entries window
// and its button in the results, only with Exotic Wagers on; its lists show
// the board's lines and say each row's words to a screen reader.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/wagering/entries.h"
#include "ui/wagering/payoffs.h"
#include "ui/wagering/tote_board.h"
#include "wagering/bets.h"
#include "wagering/entries.h"
#include "wagering/tote.h"
#include "wagering/wagering_fixture.h"

using namespace verdano;

namespace {

MeetingState Race(const std::filesystem::path& dir, bool option) {
    MeetingState s = testing::RaceOf(8, 1);
    s.AppDir = dir;
    s.ExoticWagers = option;
    for (int i = 0; i < 8; ++i) s.View.Image1Art[i * 10] = 3 * i;
    return s;
}

// Looks at the next modal window once it is open, then closes it.
void OnNextModal(std::function<void(QWidget&)> look, int tries = 250) {
    // Looks every 20 ms, 251 times at most, so for about five seconds. The callable is captured by
    // value, as OnNextModal has returned before the timer fires.
    QTimer::singleShot(20, [look, tries] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            // Gives up silently after the last try, so a caller has to check for itself that look
            // was run, as the opened flag does below.
            if (tries > 0) OnNextModal(look, tries - 1);
            return;
        }
        look(*w);
        // Reached even when a check in look fails, because the check macros return only from the
        // function they stand in; the close lets a blocked key press go on.
        w->close();
    });
}

void CompareList(QWidget& window, const char* name, const ToteSection& section) {
    auto* list = window.findChild<QListWidget*>(name);
    QVERIFY(list);
    QCOMPARE(list->accessibleName(), QString::fromStdString(section.Title));
    if (section.Lines.empty()) {
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString::fromStdString(section.Empty));
        return;
    }
    // Compared before the loop, since the rows index Lines; Spoken must have an entry for each
    // line too.
    QCOMPARE(list->count(), static_cast<int>(section.Lines.size()));
    for (int i = 0; i < list->count(); ++i) {
        // The lines are read as Latin-1, one character to a byte, while the titles go through
        // fromStdString, which reads UTF-8; the two differ for bytes above 127.
        QCOMPARE(list->item(i)->text(), QString::fromLatin1(section.Lines[static_cast<std::size_t>(i)].c_str()));
        QCOMPARE(list->item(i)->data(Qt::AccessibleTextRole).toString(),
                 QString::fromLatin1(section.Spoken[static_cast<std::size_t>(i)].c_str()));
    }
}

}  // namespace

class ToteBoardWindowTest : public QObject {
    Q_OBJECT
private slots:
    void onlyWithTheOption() {
        testing::TempDir dir;
        for (bool option : {false, true}) {
            testing::FakePorts fakes;
            MeetingState state = Race(dir.path(), option);
            Entries entries(state, fakes.ports);
            auto* button = entries.findChild<QPushButton*>("cmdToteBoard");
            QCOMPARE(button != nullptr, option);
            Payoffs results(state, fakes.ports);
            QCOMPARE(results.findChild<QPushButton*>("cmdToteBoard") != nullptr, option);
            if (!option) {
                // With the option off, building both windows must leave the morning line unmade as
                // well.
                QVERIFY(state.Tote.MorningLine.empty());
                continue;
            }
            // The ampersand makes A the button's Alt key, which the next test presses.
            QCOMPARE(button->text(), QString("Tote Bo&ard"));
            // It stands clear of the other buttons, beside the exotic ticket's.
            for (auto* other : entries.findChildren<QPushButton*>())
                if (other != button && other->isVisibleTo(&entries))
                    QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
            QCOMPARE(static_cast<int>(state.Tote.MorningLine.size()), 8);
        }
    }

    void altAOpensTheBoardAsTheCoreMakesIt() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = Race(dir.path(), true);
        Entries entries(state, fakes.ports);
        entries.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entries));
        bool opened = false;
        const ToteBoardView expected = BuildToteBoard(state, false);
        // Set up before the key press, which may not return until the modal board is closed.
        OnNextModal([&](QWidget& w) {
            opened = true;
            QCOMPARE(w.objectName(), QString("ToteBoard"));
            QCOMPARE(w.windowTitle(), QString("Tote Board: Race #12"));
            auto* tabs = w.findChild<QTabWidget*>("tabParts");
            QVERIFY(tabs);
            QCOMPARE(tabs->count(), 4);
            QCOMPARE(tabs->tabText(0), QString("&Odds"));
            CompareList(w, "lstOdds", expected.Odds);
            CompareList(w, "lstExacta", expected.Exacta);
            CompareList(w, "lstDouble", expected.Double);
            CompareList(w, "lstTickets", expected.Tickets);
        });
        QTest::keyClick(&entries, Qt::Key_A, Qt::AltModifier);
        // Keeps the event loop running while it waits, and fails if no board ever opened, which
        // the polling alone would not report.
        QTRY_VERIFY(opened);
    }

    void resultsShowEveryTicketWithWhatItWasPaid() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = Race(dir.path(), true);
        LoadEntries(state, fakes.ports);
        state.CurrentPlayer = 1;
        QVERIFY(PlaceBet(state, fakes.dialogs, 1, 2, "50"));
        StartRaceFromEntries(state, fakes.ports);
        // The payouts are put in by hand after the start: 410 for the bet at index 1 and 0 for the
        // others, which row 1 of the ticket list must then show.
        for (int k = 0; k < state.BetCount; ++k) state.BetPayouts[k] = k == 1 ? 410 : 0;
        ToteBoardWindow board(state, true);
        const ToteBoardView& view = board.View();
        // The list is compared with the window's own view, so this checks only that it shows what
        // the view holds; the words themselves are checked below.
        CompareList(board, "lstTickets", view.Tickets);
        auto* tickets = board.findChild<QListWidget*>("lstTickets");
        QVERIFY(tickets->item(1)->data(Qt::AccessibleTextRole).toString().endsWith(", paid $410"));
        QVERIFY(tickets->item(1)->data(Qt::AccessibleTextRole).toString().contains(", at the off "));
    }
};

QTEST_MAIN(ToteBoardWindowTest)
#include "tote_board_window_test.moc"
