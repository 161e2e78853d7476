// The main window: its menus as the game lays them out, the captions, the
// start sequence, help and About.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "game/main_window.h"
#include "support/fakes.h"
#include "ui/core/about.h"
#include "ui/core/rorod.h"

using namespace verdano;

// Builds main windows over fake ports and a fresh MeetingState, then checks what a player would
// meet: menu captions, positions, pixels, timers and titles. The state drives the window: a test
// sets a field or calls a game function, calls Refresh, and reads the widgets back by object name,
// so renaming a widget breaks these tests. A modal window holds up the call that opens it, so its
// closing is arranged beforehand by a timer. The About window is also tested alone, and two texts,
// the help and the licence, are read from disk.
class RorodTest : public QObject {
    Q_OBJECT

    // Captions of a menu with "-" for separators and "[x]" for checked items.
    static QStringList Items(QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) {
            // Both marks can follow one caption, checked first: a ticked but greyed item reads
            // "Calls to the Screen Reader [x] (off)".
            if (a->isSeparator()) out << "-";
            else out << a->text() + (a->isChecked() ? " [x]" : "") + (a->isEnabled() ? "" : " (off)");
        }
        return out;
    }

    // Closes the next modal window and remembers its caption.
    static void CloseNextModal(QString* caption) {
        // Must be called before the action that opens the window, since that action does not
        // return until the window closes; the timer fires inside the modal window's own event
        // loop. The string has to outlive the timer. With no modal window open after 50 ms the
        // caption stays as it was, and the caller's comparison fails.
        QTimer::singleShot(50, [caption] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                *caption = w->windowTitle();
                w->close();
            }
        });
    }

private slots:
    // Compares whole menus as lists, so an added, moved, greyed or newly ticked item fails here,
    // separators included. The ticks are those of a program just started.
    void menusAsLaidOut() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        // A name that matches no menu gives null, which Items would dereference, so a renamed menu
        // crashes the test instead of failing a comparison.
        auto menu = [&](const char* name) { return window.findChild<QMenu*>(name); };
        QCOMPARE(Items(menu("mnuFile")),
                 QStringList({"New Game", "-", "Load Game", "Save Game (off)", "-", "Add/Edit Horse",
                              "Reset Horses", "-", "Top Horses", "Hall of Fame", "Net Worth (off)", "-", "Exit"}));
        QCOMPARE(Items(menu("mnuOptions")),
                 QStringList({"Distance", "Field", "Speed", "Surface", "Type", "-", "Sound [x]", "-", "Auto Mode", "-",
                              "Race Caller", "-", "Size", "High Contrast", "-", "Racing Luck", "Exotic Wagers", "Sharp Public"}));
        QCOMPARE(Items(menu("mnuSize")), QStringList({"100% [x]", "125%", "150%", "200%"}));
        QCOMPARE(Items(menu("mnuRaceCaller")),
                 QStringList({"Off [x]", "Finish Only", "Leaders", "Every Call", "-", "Calls to the Screen Reader [x] (off)",
                              "Calls in the Game's Voice (off)", "Calls to Both (off)"}));
        QCOMPARE(Items(menu("mnuDistance")), QStringList({"6 Furlongs", "1 Mile [x]"}));
        QCOMPARE(Items(menu("mnuField")),
                 QStringList({"5 Horses", "6 Horses", "7 Horses", "8 Horses", "9 Horses", "10 Horses",
                              "11 Horses", "12 Horses [x]"}));
        QCOMPARE(Items(menu("mnuSpeed")), QStringList({"Fast [x]", "Medium", "Slow"}));
        QCOMPARE(Items(menu("mnuSurface")), QStringList({"Dirt [x]", "Turf"}));
        QCOMPARE(Items(menu("mnuType")),
                 QStringList({"Allowance [x]", "Allowance (Maiden)", "Claiming", "Claiming (Maiden)", "Stakes"}));
        QCOMPARE(Items(menu("mnuRace")), QStringList({"Next Race (off)", "Season Standings", QString::fromUtf8("Statistics\u2026")}));
        QCOMPARE(Items(menu("mnuHelp")),
                 QStringList({"About", "-", "Contents", "Owning Horses", "Placing Bets", "Keyboard and Screen Reader", "-", "Catalog"}));
        // Four menus on the bar: File, Settings, Race and Help. Size, Distance, Field and the like
        // are opened from items of the Settings menu and do not count.
        QCOMPARE(window.menuBar()->actions().size(), 4);
        // The number in the name is the size of the field, not the place in the menu: 7 Horses is
        // the third item.
        QCOMPARE(window.Action("mnuHorses(7)")->text(), QString("7 Horses"));
        QCOMPARE(window.Timer2()->interval(), 150);

        // This changes the state alone; the window shows it after Refresh. The menu's own action
        // is what gets greyed, so the whole menu cannot be opened.
        DisableMainMenus(state);
        window.Refresh();
        for (const char* name : {"mnuFile", "mnuOptions", "mnuRace", "mnuHelp"})
            QVERIFY(!menu(name)->menuAction()->isEnabled());
        EnableMainMenus(state);
        window.Refresh();
        QVERIFY(menu("mnuHelp")->menuAction()->isEnabled());
    }

    // The window is never shown here. Positions, fonts and a rendered picture can be read without
    // that, but visibility cannot, which decides how the buttons are checked below.
    void boardAndGeometry() {
        testing::FakePorts fakes;
        MeetingState state;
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
        // Where the board puts each control (left, top) and, where it is fixed, its size.
        struct Place { const char* name; int x, y, w, h; };
        // A width of 0 marks a control whose size is left unchecked; the loop tests the width
        // alone, so a fixed size needs a width other than 0.
        const Place places[] = {
            {"Label1(0)", 496, 40, 109, 64}, {"Label1(1)", 496, 176, 109, 64},
            {"Command1", 512, 24, 81, 33},   {"Command2", 512, 88, 81, 33},
            {"Label10(0)", 16, 290, 0, 0},   {"Label10(1)", 120, 288, 0, 0},
            {"Label3", 224, 290, 0, 0},      {"Label2", 296, 290, 0, 0},
            {"Label4(0)", 196, 312, 0, 0},   {"Label4(1)", 196, 336, 0, 0},
            {"Label4(2)", 196, 360, 0, 0},   {"Label4(3)", 196, 384, 0, 0},
            {"Label6", 392, 288, 201, 41},   {"Label7", 400, 328, 201, 41},
            {"Label8", 416, 368, 0, 0},      {"TrackRecord", 400, 384, 0, 0},
            {"Image3", 8, 308, 172, 93},
        };
        for (const Place& p : places) {
            auto* w = window.findChild<QWidget*>(p.name);
            QVERIFY2(w, p.name);
            QCOMPARE(w->pos(), QPoint(p.x, p.y));
            if (p.w) QCOMPARE(w->size(), QSize(p.w, p.h));
        }
        // The four rows of the board share their columns: Label5 starts at x 216 and Label9 at 250
        // in every row.
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(window.findChild<QLabel*>(QString("Label5(%1)").arg(k))->x(), 216);
            QCOMPARE(window.findChild<QLabel*>(QString("Label9(%1)").arg(k))->x(), 250);
        }
        // The clock and the labels beside it carry the window's own bold 8.25-point font.
        for (const char* name : {"Label2", "Label3", "Label4(0)", "Label9(0)", "Label7"}) {
            // Compared with a tolerance, since a point size is a floating-point number and may not
            // come back as exactly 8.25.
            QFont f = window.findChild<QLabel*>(name)->font();
            QVERIFY2(f.bold() && qFuzzyCompare(f.pointSizeF(), 8.25), name);
        }
        QCOMPARE(window.findChild<QLabel*>("Label5(0)")->font().pointSizeF(), 12.0);
        QCOMPARE(window.findChild<QLabel*>("Label6")->font().pointSizeF(), 24.0);
        QVERIFY(window.findChild<QLabel*>("Label5(0)")->alignment() & Qt::AlignRight);
        for (const char* name : {"Label9(0)", "TrackRecord"})  // a name typed as "<b>..." is not markup
            QCOMPARE(window.findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
        // isHidden tells whether the button itself was hidden. isVisible would be false for every
        // control here, because the window was never shown, and would prove nothing.
        QVERIFY(window.findChild<QPushButton*>("Command1")->isHidden());
        QVERIFY(window.findChild<QPushButton*>("Command2")->isHidden());
        // grab renders the widget off screen. The pixel positions below match the widget's
        // coordinates as long as one unit is one pixel, a device pixel ratio of 1.
        QImage shot = window.centralWidget()->grab().toImage();
        QCOMPARE(shot.pixelColor(300, 2), QColor(Qt::white));       // the top rail
        QCOMPARE(shot.pixelColor(300, 142), QColor(Qt::white));     // the middle rail
        QCOMPARE(shot.pixelColor(300, 70), QColor(128, 128, 64));   // olive dirt
        QCOMPARE(shot.pixelColor(300, 285), QColor(Qt::white));     // the lower rail, 280 to 285
        QCOMPARE(shot.pixelColor(300, 286), QColor(128, 128, 64));

        // The finish wire: yellow, 2 pixels wide at x 496, from y 148 to y 278.
        QCOMPARE(shot.pixelColor(496, 200), QColor(128, 128, 64));  // hidden at start
        state.View.FinishWireVisible = true;
        window.Refresh();
        shot = window.centralWidget()->grab().toImage();
        // The first two points are opposite corners of the wire, top left and bottom right, so its
        // whole extent is covered: x 496 to 497, y 148 to 278.
        for (QPoint p : {QPoint(496, 148), QPoint(497, 278), QPoint(496, 160)})
            QCOMPARE(shot.pixelColor(p), QColor(Qt::yellow));
        // One pixel beyond each edge in turn: left, right, above and below. A wire drawn too wide
        // or too long fails here.
        for (QPoint p : {QPoint(495, 160), QPoint(498, 160), QPoint(496, 147), QPoint(496, 279)})
            QVERIFY(shot.pixelColor(p) != QColor(Qt::yellow));
    }

    // The caption changes in answer to a window-state event, which may come after setWindowState
    // returns, so the later comparisons keep trying while events are handled.
    void captionFollowsMinimise() {
        testing::FakePorts fakes;
        MeetingState state;
        Rorod window(state, fakes.ports);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Welcome to Elmwood Downs"));
        window.setWindowState(Qt::WindowMinimized);
        QTRY_COMPARE(window.windowTitle(), QString("Verdano"));
        window.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(window.windowTitle(), QString("Welcome to Elmwood Downs"));
    }

    // Follows the hand-over between the timers: Timer1 runs, stops by itself, and Timer2 is then
    // active, with no sound played on the way.
    void startSequenceWithSoundOff() {
        testing::FakePorts fakes;
        MeetingState state;
        state.SoundOn = 0;
        Rorod window(state, fakes.ports);
        window.Timer1()->setInterval(5);
        state.View.Timer1Enabled = true;
        window.Refresh();
        // Set again after Refresh, so the wait stays short whatever interval Refresh may have
        // written.
        window.Timer1()->setInterval(5);
        QTRY_VERIFY(!window.Timer1()->isActive());
        QVERIFY(window.Timer2()->isActive());
        QVERIFY(fakes.sound.played.empty());
        window.Timer2()->stop();
    }

    void helpTopicsAndAbout() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp/vd");
        Rorod window(state, fakes.ports);
        window.show();
        window.Action("mnuBuying")->trigger();
        window.Action("mnuContents")->trigger();
        window.Action("mnuBets")->trigger();
        QTest::keyClick(&window, Qt::Key_F1);
        // In the order asked: Buying gives 41016, Contents 41004, Bets 41019, and F1 on the main
        // window gives 41019 again, the same topic as Bets.
        QCOMPARE(fakes.help.contexts, (std::vector<int>{41016, 41004, 41019, 41019}));
        window.Action("mnuKeys")->trigger();  // the keyboard and screen-reader topic
        QCOMPARE(fakes.help.contexts.back(), kHelpKeyboard);
        QCOMPARE(QString::fromStdString(fakes.help.lastFile.string()), QString("/tmp/vd/VD.HLP"));

        QString caption;
        CloseNextModal(&caption);
        window.Action("mnuAbout")->trigger();
        QCOMPARE(caption, QString("About Verdano"));
        // Cleared between windows, or the title left from the last one would satisfy the next
        // comparison even if nothing opened.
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

    void aboutWindow() {
        About about;
        QCOMPARE(about.windowTitle(), QString("About Verdano"));
        QVERIFY(!(about.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::white));
        // Top to bottom: three pictures from the left, the title, a rule, the
        // platform, a rule, the licence, OK.
        auto* title = about.findChild<QLabel*>("Label1");
        auto* platform = about.findChild<QLabel*>("Label2");
        auto* licence = about.findChild<QLabel*>("Label3");
        QVERIFY(licence);
        QCOMPARE(licence->text(),
                 QString("Copyright \u00A9 2026 The Verdano developers\nFree software under the MIT License"));
        QCOMPARE(title->text(), QString("Verdano v3.3"));
        QCOMPARE(platform->text(), About::PlatformText());
        // Shown before positions are compared, because a layout need not have placed its widgets
        // until then.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QList<QFrame*> rules;
        // QLabel is itself a QFrame, so the labels turn up in this search too; the shape keeps the
        // two rules alone. The search does not promise top-to-bottom order, hence the sort by y.
        for (auto* f : about.findChildren<QFrame*>())
            if (f->frameShape() == QFrame::HLine) rules << f;
        QCOMPARE(rules.size(), 2);
        std::sort(rules.begin(), rules.end(), [](QFrame* a, QFrame* b) { return a->y() < b->y(); });
        QVERIFY(title->y() < rules[0]->y());
        QVERIFY(rules[0]->y() < platform->y() && platform->y() < rules[1]->y());
        QVERIFY(rules[1]->y() < licence->y());
        for (int k = 0; k < 3; ++k) {
            auto* picture = about.findChild<QLabel*>(QString("Image1(%1)").arg(k));
            QVERIFY(picture && !picture->pixmap().isNull());
            QVERIFY(picture->y() < title->y());
            if (k == 0) QVERIFY(picture->x() <= title->x());
        }
        // Nothing but these: no text of its own beyond the title, the platform and the licence.
        int texts = 0;
        // The picture labels have no text and count as 0, so the sum is the title, the platform
        // and the licence.
        for (auto* l : about.findChildren<QLabel*>()) texts += l->text().isEmpty() ? 0 : 1;
        QCOMPARE(texts, 3);
        // The licence is the one the LICENSE file and the metainfo give.
        auto read = [](const QString& path) {
            // A file that cannot be opened reads as an empty string, which then fails the checks
            // on its contents.
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const QString assets = qEnvironmentVariable("VERDANO_ASSETS");
        const QString licenceFile = read(assets + "/../LICENSE");
        QVERIFY(licenceFile.startsWith("MIT License\n"));
        QVERIFY(licenceFile.contains("Copyright (c) 2026 The Verdano developers\n"));
        QVERIFY(read(assets + "/desktop/org.verdano.Verdano.metainfo.xml")
                    .contains("<project_license>MIT</project_license>"));

        // Any key pressed on OK closes it, not only Enter and Space.
        auto* ok = about.findChild<QPushButton*>("BTN_OK");
        QCOMPARE(ok->text(), QString("OK"));
        QCOMPARE(QApplication::focusWidget(), ok);
        // Closing hides the window without destroying it, so the same object can be shown again
        // for the next key.
        QTest::keyClick(ok, Qt::Key_X);
        QVERIFY(about.isHidden());
        about.show();
        QTest::keyClick(ok, Qt::Key_Shift);  // a modifier alone is not a key press
        QVERIFY(about.isVisible());
        QTest::keyClick(ok, Qt::Key_F5);
        QVERIFY(about.isHidden());
    }

    // Exit asks nothing, so the help says so beside its shortcut, and what
    // only a saved game keeps.
    void theHelpTellsWhatExitKeeps() {
        QFile file(QString::fromLocal8Bit(qgetenv("VERDANO_ASSETS")) + "/VD.HLP");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString help = QString::fromLatin1(file.readAll());
        // Takes one table row, from its shortcut cell to the next closing tag, so that a phrase
        // elsewhere in the help does not count. Simplifying turns line breaks into single spaces,
        // letting a phrase match where the source wraps.
        const qsizetype row = help.indexOf("<tr><td>Ctrl+Q</td>");
        QVERIFY(row > 0);
        const QString exitRow = help.mid(row, help.indexOf("</tr>", row) - row).simplified();
        for (const char* said : {"File, Exit", "at once, without asking to save", "written the moment it changed",
                                 "kept only by File, Save Game"})
            QVERIFY2(exitRow.contains(said), qPrintable(exitRow));
    }

    // Last: it runs the application's own event loop to see the game end.
    void exitAndTheCloseBoxEndTheGameAtOnce() {
        // One pass for the Exit item and one for the close box, each with a window and state of
        // its own.
        for (bool closeBox : {false, true}) {
            testing::FakePorts fakes;
            MeetingState state;
            Rorod window(state, fakes.ports);
            window.show();
            QWidget helpWindow;  // another window open does not keep the game alive
            helpWindow.show();
            state.View.Timer2Enabled = true;  // even in the middle of a race
            window.Refresh();
            // Queued to run once exec has started; a request to quit made before the loop runs
            // would be lost and exec would go on waiting.
            QTimer::singleShot(0, &window, [&] {
                if (closeBox) window.close();
                else window.Action("mnuExit")->trigger();
            });
            QTimer stuck;  // a game that failed to end
            stuck.setSingleShot(true);
            // Ending the loop with 1 turns a hang into a failed comparison after five seconds,
            // since a proper exit returns 0.
            connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            stuck.start(5000);
            QCOMPARE(QApplication::exec(), 0);
            QVERIFY(!window.isVisible());
            QVERIFY(!window.Timer1()->isActive() && !window.Timer2()->isActive());
            QVERIFY(fakes.dialogs.shown.empty());  // nothing asked, nothing saved
        }
    }
};

QTEST_MAIN(RorodTest)
#include "rorod_test.moc"
