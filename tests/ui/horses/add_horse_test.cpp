// The horse editor's window and the File menu's horse commands: the pages
// follow the form, clicks reach it, typed names keep the record's width.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include "game/main_window.h"
#include "game/reset_horses.h"
#include "racing/track_records.h"
#include "support/accessibility.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"
#include "ui/horses/add_horse.h"

using namespace verdano;

// Each test starts from a horse file of its own in a temporary folder and finds the controls by
// object name, so renaming a control in the window breaks these tests. The tests share no state:
// folder, fake ports and MeetingState are made anew in each slot. What a click or key did is read
// back from the controls, the form, the recorded dialogs and the bytes of the file.
class AddHorseTest : public QObject {
    Q_OBJECT

    template <typename T>
    static T* Find(QWidget& window, const QString& name) {
        // findChild needs both the name and the type to match and gives null otherwise; it finds
        // hidden widgets too, which the visibility checks on the other pages rely on.
        T* widget = window.findChild<T*>(name);
        if (!widget) qWarning() << "missing" << name;
        return widget;
    }
    static QString Text(QWidget& window, const QString& name) {
        return Find<QPushButton>(window, name)->text();
    }
    static void Click(QWidget& window, const QString& name) {
        // Sends a press and release to the middle of the button instead of calling click(), so the
        // button's own mouse handling is tested as well.
        QTest::mouseClick(Find<QPushButton>(window, name), Qt::LeftButton);
    }
    static void Screenshot(QWidget& window, const char* name) {
        // Pictures are saved just when the variable names a folder; in an ordinary run this does
        // nothing.
        const QByteArray dir = qgetenv("VERDANO_SCREENSHOTS");
        if (!dir.isEmpty()) window.grab().save(QString(dir) + "/" + name + ".png");
    }

private slots:
    void choicesThenThePickListThenTheEditPage() {
        testing::TempDir dir;
        // File order, number order and name order all differ here. The small "a" in apple tells a
        // sort that ignores case from a plain byte sort, which would put it last, and the tags in
        // Mariner's name show whether the list displays names as plain text.
        testing::WriteHorseFile(dir, {testing::MakeHorse(1, "Zephyr"), testing::MakeHorse(2, "apple", "R"),
                                      testing::MakeHorse(3, "Mariner <b>Bold</b>", "G")});
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        AddHorse window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Add/Edit a Horse"));
        // The three pages share one window, which must not change size when it turns from one to
        // the next; the size is compared again on the pick list and the edit page.
        const QSize size = window.size();
        for (int k = 0; k < 3; ++k) QVERIFY(Find<QPushButton>(window, QString("Command2(%1)").arg(k))->isVisible());
        QCOMPARE(Text(window, "Command2(0)"), QString("&Add"));
        QCOMPARE(Text(window, "Command2(1)"), QString("&Edit"));
        QCOMPARE(Text(window, "Command2(2)"), QString("&Cancel"));
        QVERIFY(!Find<QPushButton>(window, "Command1(0)")->isVisible());
        QVERIFY(!Find<QListWidget>(window, "List1")->isVisible());
        QVERIFY(!Find<QLineEdit>(window, "Text1(0)")->isVisible());
        Screenshot(window, "add_horse_choice");

        Click(window, "Command2(1)");
        auto* list = Find<QListWidget>(window, "List1");
        QVERIFY(list->isVisible());
        QVERIFY(Find<QLabel>(window, "Label1")->isVisible());
        QVERIFY(Find<QPushButton>(window, "Command1(1)")->isVisible());
        QVERIFY(!Find<QPushButton>(window, "Command2(0)")->isVisible());
        // The horse numbers are lined up with spaces after the name, which works only in a font
        // with equal character widths.
        QVERIFY(QFontInfo(list->font()).fixedPitch());
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("apple                      Horse #002"));
        QCOMPARE(list->item(1)->text(), QString("Mariner <b>Bold</b>        Horse #003"));
        QCOMPARE(list->item(2)->text(), QString("Zephyr                     Horse #001"));
        QCOMPARE(window.size(), size);
        Screenshot(window, "add_horse_pick_list");

        // visualItemRect gives viewport coordinates, so the clicks must go to the viewport and not
        // to the list itself.
        const QRect line = list->visualItemRect(list->item(0));
        // This click makes the line the pressed item; Qt's item views take a double click on any
        // other item as a plain press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QVERIFY(!list->isVisible());
        // The line in row 0 belongs to horse 2, so the number must come from the horse and not
        // from its place in the list.
        QCOMPARE(window.Form().EditHorseNo, 2);
        auto* name = Find<QLineEdit>(window, "Text1(0)");
        QVERIFY(name->isVisible());
        QCOMPARE(name->text(), QString("apple                    "));  // as stored, 25 characters
        QCOMPARE(Text(window, "Command7"), QString("Brown"));
        QCOMPARE(Text(window, "Command8(0)"), QString("10"));
        QCOMPARE(Text(window, "Command3(0)"), QString("12"));
        QCOMPARE(Text(window, "Command5"), QString("72"));  // the stored total, until a furlong is pressed
        QCOMPARE(Text(window, "Command6"), QString("96"));
        for (int k = 0; k < 8; ++k) QVERIFY(Find<QLabel>(window, QString("Label2(%1)").arg(k))->isVisible());
        // Compared letter for letter, spelling included. The accessible name of the value, checked
        // in the next test, is spelled "Consistency".
        QCOMPARE(Find<QLabel>(window, "Label2(3)")->text(), QString("Consistancy:"));
        QCOMPARE(Find<QLabel>(window, "Label2(6)")->text(), QString("Rating (6 Furlongs)"));
        QCOMPARE(window.size(), size);
        Screenshot(window, "add_horse_edit");

        // One press adds 1 to the furlong, 12 to 13, and to the six furlong total, 72 to 73; the
        // mile's buttons do the same below, 96 to 97.
        Click(window, "Command3(0)");
        QCOMPARE(Text(window, "Command3(0)"), QString("13"));
        QCOMPARE(Text(window, "Command5"), QString("73"));
        Click(window, "Command4(7)");
        QCOMPARE(Text(window, "Command6"), QString("97"));
        Click(window, "Command7");
        QCOMPARE(Text(window, "Command7"), QString("Black"));
        Click(window, "Command8(2)");
        QCOMPARE(Text(window, "Command8(2)"), QString("6"));

        // Enter moves on from box to box without typing anything.
        name->setFocus();
        // With the stored text selected, the input replaces all 25 characters, padding included,
        // instead of being added to them.
        name->selectAll();
        // Typed through the input method, as letters outside Latin-1 are.
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8("Ωmega Café の"));
        QApplication::sendEvent(name, &typed);
        QTest::keyClick(name, Qt::Key_Return);
        auto* abbrev = Find<QLineEdit>(window, "Text1(1)");
        QVERIFY(abbrev->hasFocus());
        abbrev->selectAll();
        QTest::keyClicks(abbrev, "Omega");
        // Return was used in the first box and the keypad's Enter here, so both keys are covered.
        QTest::keyClick(abbrev, Qt::Key_Enter);
        QVERIFY(Find<QPushButton>(window, "Command7")->hasFocus());
        QCOMPARE(abbrev->text(), QString("Omega"));
        // A dialog may also answer Enter with its default button; still being open shows that
        // neither key closed it.
        QVERIFY(window.isVisible());

        Click(window, "Command1(1)");
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(fakes.dialogs.shown.empty());
        const std::string horses = dir.ReadFile("HORSES.VD");
        QCOMPARE(horses.size(), std::size_t(3 * kHorseRecordLength));
        // Records lie in number order, so horse 2 starts one record length into the file.
        const std::string record = horses.substr(kHorseRecordLength, kHorseRecordLength);
        // Outside Latin-1 a character is one "?", so the record keeps its columns.
        QCOMPARE(QByteArray::fromStdString(record.substr(0, 41)),
                 QByteArray("002") + QByteArray("?mega Caf\xe9 ?").leftJustified(25) +
                     QByteArray("Omega").leftJustified(12) + "B");
        // Two digits a value: the last pair, 06, is the 6 that the click left on Command8(2).
        QCOMPARE(QByteArray::fromStdString(record.substr(60, 6)), QByteArray("101006"));
        // The line end takes the last two bytes, so a name of the wrong byte length would push it
        // out of place.
        QCOMPARE(QByteArray::fromStdString(record.substr(117)), QByteArray("\r\n"));
    }

    void aScreenReaderCanReadAndUseEveryPage() {
        testing::TempDir dir;
        testing::WriteHorseFile(dir, testing::PlainHorses(3));
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        AddHorse window(state, fakes.ports);
        QVERIFY(testing::ShowForScreenReader(&window));
        // A failing QVERIFY2 returns from the lambda alone, so the pages after it are still
        // checked and reported.
        auto check = [&](const char* page) {
            const QStringList problems = testing::AccessibilityProblems(&window);
            QVERIFY2(problems.isEmpty(), qPrintable(QString(page) + ":\n" + problems.join('\n')));
        };
        check("choices");
        Click(window, "Command2(1)");
        check("pick list");
        window.findChild<QListWidget*>("List1")->setCurrentRow(1);
        QTest::keyClick(window.findChild<QListWidget*>("List1"), Qt::Key_Return);  // Enter opens the horse too
        QCOMPARE(window.Form().EditHorseNo, 2);
        check("edit page");
        // Each value button reads its value with its name.
        auto text = [&](const char* name) { return window.findChild<QPushButton*>(name)->text(); };
        // Control indexes count from 0 and the spoken furlongs from 1: Command3(2) is furlong 3,
        // Command4(7) furlong 8.
        QCOMPARE(testing::AccessibleName(&window, "Command3(2)"), "Six furlongs, furlong 3: " + text("Command3(2)"));
        QCOMPARE(testing::AccessibleName(&window, "Command4(7)"), "One mile, furlong 8: " + text("Command4(7)"));
        QCOMPARE(testing::AccessibleName(&window, "Command6"), "Rating (8 Furlongs): " + text("Command6"));
        QCOMPARE(testing::AccessibleName(&window, "Command8(0)"), "Consistency: " + text("Command8(0)"));
        // Without this, an empty color would still match "Color: " in the next comparison.
        QVERIFY(!text("Command7").isEmpty());
        QCOMPARE(testing::AccessibleName(&window, "Command7"), "Color: " + text("Command7"));
    }

    void speedRefusalKeepsTheWindowOpenAndCancelWritesNothing() {
        testing::TempDir dir;
        testing::WriteHorseFile(dir, testing::PlainHorses(4));
        const std::string before = dir.ReadFile("HORSES.VD");
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        AddHorse window(state, fakes.ports);
        window.show();
        // A control reports the focus only while its window is the active one, so the test waits
        // for that before asking.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Click(window, "Command2(0)");
        QVERIFY(Find<QLineEdit>(window, "Text1(0)")->hasFocus());
        QCOMPARE(Find<QLineEdit>(window, "Text1(0)")->text(), QString("<Insert Name>            "));
        QCOMPARE(Text(window, "Command5"), QString("70"));
        // Ten presses on two furlongs raise the total from 70 to 80, which the save refuses with
        // one message.
        for (int k = 0; k < 5; ++k) Click(window, "Command3(4)");
        for (int k = 0; k < 5; ++k) Click(window, "Command3(5)");
        QCOMPARE(Text(window, "Command5"), QString("80"));
        Click(window, "Command1(1)");
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(fakes.dialogs.shown[0].text), QString(kSpeedTooFast));
        QVERIFY(window.isVisible());
        Click(window, "Command1(0)");
        QVERIFY(!window.isVisible());
        QCOMPARE(dir.ReadFile("HORSES.VD"), before);

        // A second window for the other way out: Escape on the edit page must leave the file as it
        // was, just as Cancel did.
        AddHorse escaped(state, fakes.ports);
        escaped.show();
        Click(escaped, "Command2(0)");
        QTest::keyClick(&escaped, Qt::Key_Escape);
        QVERIFY(!escaped.isVisible());
        QCOMPARE(dir.ReadFile("HORSES.VD"), before);
    }

    void fileMenuOpensTheEditorAndResetsTheHorses() {
        testing::TempDir dir;
        testing::WriteHorseFile(dir, testing::PlainHorses(6));
        dir.WriteFile("RECORDS.VD", DefaultTrackRecords());
        dir.WriteFile("RACES.VD", std::string(94, '1'));
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        window.show();
        // The board must show a record first, or finding it empty after the reset would prove
        // nothing.
        QVERIFY(!window.findChild<QLabel*>("TrackRecord")->text().isEmpty());

        QString caption;
        bool choices = false;
        // Set before the command, because trigger() does not return until the modal editor closes;
        // the timer fires inside the editor's own event loop. If another window is on top, caption
        // stays empty and the comparison below fails.
        QTimer::singleShot(50, [&] {
            if (auto* editor = qobject_cast<AddHorse*>(QApplication::activeModalWidget())) {
                caption = editor->windowTitle();
                choices = editor->findChild<QPushButton*>("Command2(0)")->isVisible();
                QTest::mouseClick(editor->findChild<QPushButton*>("Command2(2)"), Qt::LeftButton);
            }
        });
        window.Action("mnuAddHorse")->trigger();
        QCOMPARE(caption, QString("Add/Edit a Horse"));
        QVERIFY(choices);

        // The board's record is gone by the time anything could be said.
        fakes.dialogs.answers = {Answer::Yes, Answer::No};
        // The reset asks twice: Yes agrees to it and No answers the second box.
        window.Action("mnuReset")->trigger();
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(fakes.dialogs.shown[0].text), QString(kResetAreYouSure));
        QVERIFY(!std::filesystem::exists(dir / "RECORDS.VD"));
        QVERIFY(!std::filesystem::exists(dir / "RACES.VD"));
        QCOMPARE(window.findChild<QLabel*>("TrackRecord")->text(), QString());
        // Characters 41 to 59 of the first horse's record, between the color letter at 40 and the
        // values from 60 on, must all be zero digits.
        QCOMPARE(dir.ReadFile("HORSES.VD").substr(41, 19), std::string(19, '0'));
    }
};

// Runs each private slot as a test, so helpers belong above that section. The moc include after it
// is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(AddHorseTest)
#include "add_horse_test.moc"
