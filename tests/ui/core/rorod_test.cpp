// The main window: its menus as the game lays them out, the captions, the
// start sequence, help and About.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/main_window.h"
#include "support/fakes.h"
#include "ui/core/rorod.h"

using namespace verdano;

class RorodTest : public QObject {
    Q_OBJECT

    // Captions of a menu with "-" for separators and "[x]" for checked items.
    static QStringList Items(QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) out << "-";
            else out << a->text() + (a->isChecked() ? " [x]" : "") + (a->isEnabled() ? "" : " (off)");
        }
        return out;
    }

    // Closes the next modal window and remembers its caption.
    static void CloseNextModal(QString* caption) {
        QTimer::singleShot(50, [caption] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                *caption = w->windowTitle();
                w->close();
            }
        });
    }

private slots:
    void menusAsLaidOut() {
        testing::FakePorts fakes;
        GameState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        auto menu = [&](const char* name) { return window.findChild<QMenu*>(name); };
        QCOMPARE(Items(menu("mnuFile")),
                 QStringList({"New Game", "-", "Load Game", "Save Game (off)", "-", "Add/Edit Horse",
                              "Reset Horses", "-", "Top Horses", "Net Worth (off)", "-", "Exit"}));
        QCOMPARE(Items(menu("mnuOptions")),
                 QStringList({"Distance", "Field", "Speed", "Surface", "Type", "-", "Sound [x]", "-", "Auto Mode"}));
        QCOMPARE(Items(menu("mnuDistance")), QStringList({"6 Furlongs", "1 Mile [x]"}));
        QCOMPARE(Items(menu("mnuField")),
                 QStringList({"5 Horses", "6 Horses", "7 Horses", "8 Horses", "9 Horses", "10 Horses",
                              "11 Horses", "12 Horses [x]"}));
        QCOMPARE(Items(menu("mnuSpeed")), QStringList({"Fast [x]", "Medium", "Slow"}));
        QCOMPARE(Items(menu("mnuSurface")), QStringList({"Dirt [x]", "Turf"}));
        QCOMPARE(Items(menu("mnuType")),
                 QStringList({"Allowance [x]", "Allowance (Maiden)", "Claiming", "Claiming (Maiden)", "Stakes"}));
        QCOMPARE(Items(menu("mnuRace")), QStringList({"Next Race (off)"}));
        QCOMPARE(Items(menu("mnuHelp")),
                 QStringList({"About", "-", "Contents", "Owning Horses", "Placing Bets", "-", "Catalog"}));
        QCOMPARE(window.menuBar()->actions().size(), 4);
        QCOMPARE(window.Action("mnuHorses(7)")->text(), QString("7 Horses"));
        QCOMPARE(window.Timer2()->interval(), 150);

        DisableMainMenus(state);
        window.Refresh();
        for (const char* name : {"mnuFile", "mnuOptions", "mnuRace", "mnuHelp"})
            QVERIFY(!menu(name)->menuAction()->isEnabled());
        EnableMainMenus(state);
        window.Refresh();
        QVERIFY(menu("mnuHelp")->menuAction()->isEnabled());
    }

    void boardAndGeometry() {
        testing::FakePorts fakes;
        GameState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        QCOMPARE(window.centralWidget()->width(), 608);
        auto text = [&](const char* name) { return window.findChild<QLabel*>(name)->text(); };
        QCOMPARE(text("Label1(0)"), QString("1 Furlong"));
        QCOMPARE(text("Label10(0)"), QString("Track Conditions: "));
        QCOMPARE(text("Label10(1)"), QString("Fast"));
        QCOMPARE(text("Label2"), QString("0:00.00"));
        QCOMPARE(text("Label6"), QString("1 Mile"));
        QCOMPARE(text("Label7"), QString("ALLOWANCE Purse $20,000\n3-Year-Olds and Upward"));
        QCOMPARE(text("Label8"), QString("Track Record:"));
        QCOMPARE(text("Label4(3)"), QString("4th"));
        QCOMPARE(window.findChild<QLabel*>("Label6")->geometry(), QRect(392, 288, 201, 41));
        QVERIFY(window.findChild<QPushButton*>("Command1")->isHidden());
        QVERIFY(window.findChild<QPushButton*>("Command2")->isHidden());
        QImage shot = window.centralWidget()->grab().toImage();
        QCOMPARE(shot.pixelColor(300, 2), QColor(Qt::white));       // the top rail
        QCOMPARE(shot.pixelColor(300, 142), QColor(Qt::white));     // the middle rail
        QCOMPARE(shot.pixelColor(300, 70), QColor(128, 128, 64));   // olive dirt
    }

    void captionFollowsMinimise() {
        testing::FakePorts fakes;
        GameState state;
        Rorod window(state, fakes.ports);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Welcome to Elmwood Downs"));
        window.setWindowState(Qt::WindowMinimized);
        QTRY_COMPARE(window.windowTitle(), QString("Verdano"));
        window.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(window.windowTitle(), QString("Welcome to Elmwood Downs"));
    }

    void startSequenceWithSoundOff() {
        testing::FakePorts fakes;
        GameState state;
        state.SoundOn = 0;
        Rorod window(state, fakes.ports);
        window.Timer1()->setInterval(5);
        state.View.Timer1Enabled = true;
        window.Refresh();
        window.Timer1()->setInterval(5);
        QTRY_VERIFY(!window.Timer1()->isActive());
        QVERIFY(window.Timer2()->isActive());
        QVERIFY(fakes.sound.played.empty());
        window.Timer2()->stop();
    }

    void helpTopicsAndAbout() {
        testing::FakePorts fakes;
        GameState state;
        StartProgram(state, "/tmp/vd");
        Rorod window(state, fakes.ports);
        window.show();
        window.Action("mnuBuying")->trigger();
        window.Action("mnuContents")->trigger();
        window.Action("mnuBets")->trigger();
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(fakes.help.contexts, (std::vector<int>{41016, 41004, 41019, 41019}));
        QCOMPARE(QString::fromStdString(fakes.help.lastFile.string()), QString("/tmp/vd/VD.HLP"));

        QString caption;
        CloseNextModal(&caption);
        window.Action("mnuAbout")->trigger();
        QCOMPARE(caption, QString("About Verdano"));
        caption.clear();
        CloseNextModal(&caption);
        QWidget* picture = window.findChild<QWidget*>("Image3");
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(caption, QString("About Verdano"));
        caption.clear();
        CloseNextModal(&caption);
        window.Action("mnuCat")->trigger();
        QCOMPARE(caption, QString("Catalog"));
    }
};

QTEST_MAIN(RorodTest)
#include "rorod_test.moc"
