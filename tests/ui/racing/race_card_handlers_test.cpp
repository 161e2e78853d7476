// "Next Race" on the main window: the click reaches the race card, the
// entries window opens with the field at the start and the normal pointer,
// and the pointer is always given back.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "game/main_window.h"
#include "platform/record_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

// Triggers the mnuNewGame action on a Rorod window over fake ports and a temporary directory, once
// with three horses on file and once with eight. StartGame prepares the state and the horse file,
// and both tests run it before they build the window and refresh it. One run ends in a message box
// and the other in a cancelled entries window, so neither may leave a RACES.VD behind.
class RaceCardHandlersTest : public QObject {
    Q_OBJECT

    // Auto mode draws a one-mile claiming race of nine with the fakes' 0.5.
    static void StartGame(MeetingState& state, const testing::TempDir& dir, int horses) {
        StartProgram(state, dir.path());
        testing::WriteHorseFile(dir, testing::PlainHorses(horses));
        state.HumanPlayers = 2;
        state.AutoMode = 1;
        state.View.NextRaceEnabled = true;
    }

private slots:
    void tooFewHorsesIsRefusedUnderTheNormalPointer() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartGame(state, dir, 3);
        Rorod window(state, fakes.ports);
        window.Refresh();
        window.Action("mnuNewGame")->trigger();
        // The fake dialogs note the box in a list instead of opening it, so the trigger returns
        // without anyone to answer.
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(fakes.dialogs.shown[0].text).startsWith("Only 3 horses qualified"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!FileExists(dir / "RACES.VD"));
        QVERIFY(window.Action("mnuNewGame")->isEnabled());
    }

    void entriesOpenWithTheFieldAtTheStart() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartGame(state, dir, 8);
        Rorod window(state, fakes.ports);
        window.Refresh();
        QString caption;
        // Starts as true so that a callback that never reaches the window fails the check below.
        bool busyWhileOpen = true;
        int shownAtStart = 0;
        // Armed before the trigger, which does not return while the modal window is open; the
        // callback runs in that window's event loop.
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            caption = modal->windowTitle();
            busyWhileOpen = QApplication::overrideCursor() != nullptr;
            for (int i = 0; i < 12; ++i) shownAtStart += state.View.Image2[i].Visible ? 1 : 0;
            // The button is matched by its caption, mnemonic included, and its click ends the
            // modal window and lets the trigger return.
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text() == "&Cancel") b->click();
        });
        window.Action("mnuNewGame")->trigger();
        QCOMPARE(caption, QString("Race #1 Entries"));
        QVERIFY(!busyWhileOpen);
        QCOMPARE(state.FieldSize, std::int16_t{8});  // nine asked, eight there
        QCOMPARE(shownAtStart, 8);
        QCOMPARE(state.EligibleCount, std::int16_t{0});  // cancelled
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!FileExists(dir / "RACES.VD"));
        // The menu ticks the eight that run, not the nine that were asked for.
        QVERIFY(window.Action("mnuHorses(8)")->isChecked());
    }
};

QTEST_MAIN(RaceCardHandlersTest)
#include "race_card_handlers_test.moc"
