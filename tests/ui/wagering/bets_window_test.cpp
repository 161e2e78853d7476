// The Bets window read by the keyboard alone: the seats, then the lines
// with their totals and the bankroll.
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/wagering/bets.h"

using namespace verdano;

class BetsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Tab leads from the seat to the list and from there straight to Command1. The totals
    // therefore have to be told by the list's accessible description, which must change with the
    // seat.
    void tabReachesTheTotalsAndTheBankroll() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        state.FieldSize = 8;
        const char* names[] = {"", "Human One", "Human Two", "Automaton", "Handicapper"};
        for (int seat = 1; seat <= 4; ++seat) {
            state.PlayerNames[seat] = names[seat];
            // Each seat gets a different sum, so a description left over from another seat would
            // show: seat 1 has 99,980 and seat 2 has 99,960.
            state.PlayerCash[seat] = 100000 - 20 * seat;
        }
        state.BetSlips[0] = "1000100101";
        state.BetSlips[1] = "2000050203";
        // Has to agree with the number of slips filled in above.
        state.BetCount = 2;
        state.BetsViewMode = 2;
        Bets window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* seat = window.findChild<QRadioButton*>("Option1(0)");
        auto* lines = window.findChild<QListWidget*>("List1");
        seat->setFocus();
        QTest::keyClick(seat, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lines));
        QVERIFY2(lines->accessibleDescription().contains("TOTAL BANKROLL: $99,980"),
                 qPrintable(lines->accessibleDescription()));
        QVERIFY(lines->accessibleDescription().contains("TOTAL WAGERS: $10"));
        // The rules of dashes and the blank lines are passed over.
        for (int i = 0; i < lines->count(); ++i) {
            // A spacer is a line that is empty or made of dashes alone. The comparison works both
            // ways: spacers must have no flags, and a line with real text must keep some.
            const QString text = lines->item(i)->text().trimmed();
            const bool spacer = text.isEmpty() || text.count('-') == text.size();
            QCOMPARE(lines->item(i)->flags() == Qt::NoItemFlags, spacer);
        }
        QTest::keyClick(lines, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command1"));

        // Another seat: its own totals.
        window.findChild<QRadioButton*>("Option1(1)")->click();
        QVERIFY(lines->accessibleDescription().contains("TOTAL BANKROLL: $99,960"));
    }
};

QTEST_MAIN(BetsWindowTest)
#include "bets_window_test.moc"
