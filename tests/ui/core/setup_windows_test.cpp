// The windows of setting up a game: Current Settings, the number of humans,
// the names, saving and loading; and the Settings and File menu wiring.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "game/main_window.h"
#include "game/saved_games.h"
#include "game/settings.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/edit_name.h"
#include "ui/core/get_names.h"
#include "ui/core/race_type.h"
#include "ui/core/rorod.h"
#include "ui/core/save_load.h"

using namespace verdano;

// Each slot sets up its own MeetingState and, where needed, fake ports and a temporary folder, so
// the tests share nothing. Most dialogs are built directly and clicked without exec(); the outcome
// is read from result() and from the state they were given. The last two tests go through the
// menus of the main window instead.
class SetupWindowsTest : public QObject {
    Q_OBJECT

    template <typename T>
    static T* Find(QWidget& window, const QString& name) {
        // The warning puts the missing name in the log, since most callers use the returned
        // pointer at once.
        T* widget = window.findChild<T*>(name);
        if (!widget) qWarning() << "missing" << name;
        return widget;
    }

    // Qt gives a window its usual frame, close box included, unless CustomizeWindowHint is set.
    // The box is therefore absent just when that hint is set and WindowCloseButtonHint is not.
    static bool HasCloseBox(QWidget& window) {
        return window.windowFlags().testFlag(Qt::WindowCloseButtonHint) ||
               !window.windowFlags().testFlag(Qt::CustomizeWindowHint);
    }

private slots:
    void raceTypeShowsTheSettingsAndRandomAsksForARedraw() {
        testing::TempDir dir;  // no records file: the distance items tell nobody
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        // The distance, field and class are chosen before the window is built, so its labels can
        // be compared right after construction.
        SelectSixFurlongs(state, fakes.ports);
        SelectField(state, 9);
        SelectRaceType(state, RaceClass::Claiming);
        RaceType window(state);
        QCOMPARE(window.windowTitle(), QString("Current Settings"));
        QVERIFY(!HasCloseBox(window));
        QCOMPARE(Find<QLabel>(window, "Label2")->text(), QString("6 Furlongs"));
        QCOMPARE(Find<QLabel>(window, "Label4")->text(), QString("On Dirt"));
        QCOMPARE(Find<QLabel>(window, "Label5")->text(), QString("9 Horse Field"));
        QCOMPARE(Find<QLabel>(window, "Label3")->text(),
                 QString("CLAIMING Purse $16,000\n3-Year-Olds and Upward\nCLAIMING PRICE $50,000"));
        auto* ok = Find<QPushButton>(window, "Command1");
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QString("&OK"));
        auto* random = Find<QPushButton>(window, "Command2");
        QCOMPARE(random->text(), QString("&Random Settings"));
        // isHidden() rather than isVisible(): this window is never shown, so isVisible() would be
        // false for all its children.
        QVERIFY(!random->isHidden());
        QTest::mouseClick(random, Qt::LeftButton);
        QCOMPARE(state.SettingsAction, kSettingsRedraw);
        QCOMPARE(window.result(), int(QDialog::Accepted));

        // Set before the second window is built, as it decides whether that window offers the
        // Random button. OK must then leave the value as it was.
        state.SettingsAction = kSettingsViewOnly;
        RaceType view(state);
        QVERIFY(Find<QPushButton>(view, "Command2")->isHidden());
        QTest::mouseClick(Find<QPushButton>(view, "Command1"), Qt::LeftButton);
        QCOMPARE(view.result(), int(QDialog::Accepted));
        QCOMPARE(state.SettingsAction, kSettingsViewOnly);

        // Escape leaves as OK does, asking for no redraw.
        state.SettingsAction = 0;
        RaceType escaped(state);
        escaped.show();
        // The key needs a window on screen, unlike the clicks above.
        QVERIFY(QTest::qWaitForWindowExposed(&escaped));
        QTest::keyClick(&escaped, Qt::Key_Escape);
        QVERIFY(!escaped.isVisible());
        // QDialog answers Escape with Rejected by default; this window must report Accepted, and
        // SettingsAction must stay 0.
        QCOMPARE(escaped.result(), int(QDialog::Accepted));
        QCOMPARE(state.SettingsAction, std::int16_t{0});
    }

    void getNamesButtonsSetTheHumansAndTheStable() {
        testing::TempDir dir;
        testing::WriteHorseFile(dir, testing::PlainHorses(8));
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        GetNames window(state, fakes.ports);
        QCOMPARE(window.windowTitle(), QString("How Many Human Players?"));
        QVERIFY(!HasCloseBox(window));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Find<QPushButton>(window, QString("Command1(%1)").arg(i))->text(), QString::number(i + 1));
        // The buttons count from zero, so Command1(2) stands for three humans.
        QTest::mouseClick(Find<QPushButton>(window, "Command1(2)"), Qt::LeftButton);
        QCOMPARE(int(state.HumanPlayers), 3);
        QCOMPARE(window.result(), int(QDialog::Accepted));

        GetNames again(state, fakes.ports);
        // Set after the first window is done, so its draws cannot use these values up. With eight
        // horses the results match one plus the whole part of 8 times the draw: 0.1 gives 0.8 and
        // horse 1, 0.7 gives 5.6 and horse 6.
        fakes.random.values = {0.1f, 0.3f, 0.5f, 0.7f};
        QTest::mouseClick(Find<QPushButton>(again, "Command1(0)"), Qt::LeftButton);
        QCOMPARE(int(state.HumanPlayers), 1);
        QCOMPARE(int(state.StableHorses[1]), 1);
        QCOMPARE(int(state.StableHorses[4]), 6);
    }

    // The boxes count from 0 and PlayerNames from 1, so what is typed in boxes[1] ends up in
    // PlayerNames[2]. With two humans, the last two seats carry the computer players' labels and
    // names.
    void editNameEnterMovesOnAndOkStoresTrimmedNames() {
        MeetingState state;
        state.HumanPlayers = 2;
        EditName window(state);
        QCOMPARE(window.windowTitle(), QString("Edit Player Names"));
        const char* labels[4] = {"Human Player One", "Human Player Two", "Computer Player One", "Computer Player Two"};
        const char* names[4] = {"Human One", "Human Two", "Automaton", "Handicapper"};
        QLineEdit* boxes[4];
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(Find<QLabel>(window, QString("Label1(%1)").arg(k))->text(), QString(labels[k]));
            boxes[k] = Find<QLineEdit>(window, QString("Text1(%1)").arg(k));
            QCOMPARE(boxes[k]->text(), QString(names[k]));
        }
        window.show();
        // Keyboard focus is checked below, and focusWidget() is meaningful only while the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        boxes[3]->setFocus();
        // Return in the last box wraps round to the first and selects its text. It must not press
        // OK, so the window has to stay open.
        QTest::keyClick(boxes[3], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), boxes[0]);
        QCOMPARE(boxes[0]->selectedText(), QString("Human One"));
        QVERIFY(window.isVisible());
        // Key_Enter is the keypad's key, which must move on as Return does.
        QTest::keyClick(boxes[0], Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), boxes[1]);

        // The outer spaces are trimmed. The e with diaeresis becomes the single Latin-1 byte 0xEB,
        // and the snowman, which Latin-1 lacks, becomes "?".
        boxes[1]->setText(QString::fromUtf8("  Zo\u00eb \u2603 "));
        QTest::mouseClick(Find<QPushButton>(window, "Command1"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(state.PlayerNames[2], std::string("Zo\xeb ?"));
        QCOMPARE(state.PlayerNames[3], std::string("Automaton"));
    }

    // Escape, Return on OK and the close box all keep the names shown: none
    // leaves a seat without a name.
    void editNameKeepsTheShownNamesHoweverItCloses() {
        enum class Way { Escape, ReturnOnOk, CloseBox };
        // Every way of closing gets a fresh state and window, so a name stored by one pass cannot
        // satisfy the next.
        for (Way way : {Way::Escape, Way::ReturnOnOk, Way::CloseBox}) {
            MeetingState state;
            state.HumanPlayers = 1;
            EditName window(state);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto* first = Find<QLineEdit>(window, "Text1(0)");
            // End drops a selection and puts the cursor behind the text, so the "s" is added to
            // "Human One" instead of replacing it.
            QTest::keyClick(first, Qt::Key_End);
            QTest::keyClicks(first, "s");
            if (way == Way::Escape) {
                QTest::keyClick(first, Qt::Key_Escape);
            } else if (way == Way::ReturnOnOk) {
                // Three Tabs reach the last name box and the fourth reaches OK. The bound of four
                // ends the loop if the button is not reached, and the comparison after it then
                // fails.
                for (int k = 0; k < 4 && QApplication::focusWidget()->objectName() != "Command1"; ++k)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command1"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                window.close();
            }
            QVERIFY(!window.isVisible());
            QCOMPARE(state.PlayerNames[1], std::string("Human Ones"));
            // With one human the second seat is the computer's and is called "Random Picks", while
            // seat 4 keeps the name it has with two humans: the computer names go with the seat.
            QCOMPARE(state.PlayerNames[2], std::string("Random Picks"));
            QCOMPARE(state.PlayerNames[4], std::string("Handicapper"));
        }
    }

    void saveLoadSavesIntoTheClickedSlotAndLoadsItBack() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        state.HumanPlayers = 2;
        // Seats run from 1 to 4. Each gets its own name and cash, so a mix-up of seats would show
        // after loading.
        for (int k = 1; k <= 4; ++k) {
            state.PlayerNames[k] = "Seat " + std::to_string(k);
            state.PlayerCash[k] = 1000 * k;
        }
        {
            // The inner block destroys the save window before the file is read and the load window
            // is built.
            SaveLoad window(state, fakes.ports, SaveLoadForm::Mode::Save);
            QCOMPARE(window.windowTitle(), QString("Save a Game"));
            QVERIFY(!HasCloseBox(window));
            QCOMPARE(Find<QPushButton>(window, "Command3")->text(), QString("&Save Game"));
            QCOMPARE(Find<QPushButton>(window, "Command2")->text(), QString("&Cancel"));
            QCOMPARE(Find<QLabel>(window, "Label1")->text(), QString("Game Name:"));
            // Captions are padded to 20 characters, the width of the name field in the file: "Game
            // Slot 1" has 11 and gets 9 spaces.
            for (int s = 0; s < 8; ++s)
                QCOMPARE(Find<QPushButton>(window, QString("Command1(%1)").arg(s))->text(),
                         QString("Game Slot %1         ").arg(s + 1));
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::mouseClick(Find<QPushButton>(window, "Command1(5)"), Qt::LeftButton);
            auto* name = Find<QLineEdit>(window, "Text1");
            // The edit box shows the slot's name without the padding, selected, so that typing
            // replaces it.
            QCOMPARE(name->text(), QString("Game Slot 6"));
            QCOMPARE(QApplication::focusWidget(), name);
            QCOMPARE(name->selectedText(), QString("Game Slot 6"));
            QTest::keyClicks(name, "Sunday");  // replaces the selected name
            // Return in the name box saves at once, without a click on Command3.
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(window.result(), int(QDialog::Accepted));
            QVERIFY(fakes.dialogs.shown.empty());
        }
        const std::string file = dir.ReadFile("SAVED.VD");
        // All eight records are written, though just one slot was saved.
        QCOMPARE(file.size(), std::size_t(8 * kSavedGameLength));
        // Button 5 is the sixth record, so it starts after five record lengths. The 26 characters
        // are the 20-character game name, "Sunday" and 14 spaces, followed by the 6 of the first
        // player's name.
        QCOMPARE(file.substr(5 * kSavedGameLength, 26), std::string("Sunday              Seat 1"));

        // The new state shares nothing but the folder with the old one, so the values checked
        // below must have come from the file.
        MeetingState loaded;
        loaded.AppDir = dir.path();
        SaveLoad window(loaded, fakes.ports, SaveLoadForm::Mode::Load);
        QCOMPARE(window.windowTitle(), QString("Load a Game"));
        QCOMPARE(Find<QPushButton>(window, "Command3")->text(), QString("&Load"));
        QCOMPARE(Find<QPushButton>(window, "Command1(5)")->text(), QString("Sunday              "));
        // The slot has to be picked before Load is pressed.
        QTest::mouseClick(Find<QPushButton>(window, "Command1(5)"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(window, "Command3"), Qt::LeftButton);
        QVERIFY(window.Loaded());
        QCOMPARE(int(loaded.HumanPlayers), 2);
        QCOMPARE(loaded.PlayerNames[4], std::string("Seat 4"));
        QCOMPARE(loaded.PlayerCash[3], 3000);
    }

    void settingsMenuShowsWhatTheStateHolds() {
        testing::TempDir dir;  // no records file: the distance items tell nobody
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        window.Action("mnuSix")->trigger();
        QCOMPARE(int(state.RaceFurlongs), 6);
        window.Action("mnuTurf")->trigger();  // refused
        // Six furlongs is not run on turf here, so the choice is told in one dialog. Triggering a
        // checkable action changes its own mark, so the marks must be set back from the state:
        // dirt and six furlongs stay checked.
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t(1));
        QVERIFY(!window.Action("mnuTurf")->isChecked());
        QVERIFY(window.Action("mnuDirt")->isChecked());
        QVERIFY(window.Action("mnuSix")->isChecked());
        window.Action("mnuStakes")->trigger();
        window.Action("mnuHorses(7)")->trigger();
        // The purse is read after both the class and the field size have been chosen.
        QCOMPARE(state.Purse, 48000);
        QVERIFY(window.Action("mnuHorses(7)")->isChecked());
        QVERIFY(!window.Action("mnuHorses(12)")->isChecked());
        window.Action("mnuSlow")->trigger();
        QCOMPARE(window.Timer2()->interval(), 200);
        window.Action("mnuSound")->trigger();
        // Sound is on at the start, so one trigger turns it off; automatic mode below goes the
        // other way.
        QCOMPARE(int(state.SoundOn), 0);
        QVERIFY(!window.Action("mnuSound")->isChecked());
        window.Action("mnuAuto")->trigger();
        QCOMPARE(int(state.AutoMode), 1);
        QVERIFY(window.Action("mnuAuto")->isChecked());
    }

    void aCancelledLoadLeavesTheRaceCommandsOff() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        QString caption;
        // Queued before the trigger because the Load window is modal and trigger() does not return
        // until it closes; the timer fires inside the window's own event loop. If no window is
        // open by then, the caption stays empty and the comparison fails.
        QTimer::singleShot(50, [&caption] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                caption = w->windowTitle();
                if (auto* cancel = w->findChild<QPushButton*>("Command2")) cancel->click();
            }
        });
        window.Action("mnuLoad")->trigger();
        QCOMPARE(caption, QString("Load a Game"));
        // These commands need a game, and a cancelled load has not brought one in.
        QVERIFY(!window.Action("mnuNewGame")->isEnabled());
        QVERIFY(!window.Action("mnuSave")->isEnabled());
        QVERIFY(!window.Action("mnuWorth")->isEnabled());
    }
};

QTEST_MAIN(SetupWindowsTest)
#include "setup_windows_test.moc"
