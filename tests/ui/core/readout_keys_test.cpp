// The read-out keys of the main window: each says its sentence to the screen
// reader at once, and in the caller's voice when it is on.
#include <QtTest>

#include "game/main_window.h"
#include "game/state_readout.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/accessibility.h"
#include "ui/core/readout_keys.h"
#include "ui/core/rorod.h"

using namespace verdano;

// Presses keys on a shown main window and compares the last announcement with the sentence the
// readout functions build from the same state. Two literal sentences then pin the wording itself,
// which that comparison cannot do.
class ReadoutKeysTest : public QObject {
    Q_OBJECT

    testing::TempDir settings_;

private slots:
    // Qt Test runs this before the tests, so windows built later find their settings in a
    // temporary folder and not in the player's own.
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.path()));
    }

    void eachKeySaysItsSentence() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        state.HumanPlayers = 2;
        // Different cash for each seat exposes a key that reads the wrong one: seat 2 holds 100000
        // + 2, read out below as $100,002.
        for (int s = 1; s <= 4; ++s) {
            state.PlayerNames[s] = "Seat " + std::to_string(s);
            state.PlayerCash[s] = 100000 + s;
        }
        state.CurrentPlayer = 2;
        Rorod window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::pair<Qt::Key, std::string> keys[] = {
            {Qt::Key_F2, CashReadout(state, 2)},
            {Qt::Key_F3, TicketsReadout(state, 2)},
            {Qt::Key_F5, PoolsReadout(state)},
            {Qt::Key_F6, OrderReadout(state)},
            {Qt::Key_F7, WinningsReadout(state, 2)},
        };
        for (const auto& [key, text] : keys) {
            QTest::keyClick(&window, key);
            QCOMPARE(LastAnnouncement(&window), QString::fromStdString(text));
        }
        // Still the answer to F7, the last key of the loop.
        QCOMPARE(LastAnnouncement(&window), QString("Nothing is settled until the race is run."));
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(LastAnnouncement(&window), QString("Seat 2 has $100,002."));
    }
};

QTEST_MAIN(ReadoutKeysTest)
#include "readout_keys_test.moc"
