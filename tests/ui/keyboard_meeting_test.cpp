// A single player's meeting with a stable, played with the keyboard alone:
// every step is a key pressed on whatever has the focus, so a step that
// needs the mouse fails. With VERDANO_KEY_PAUSE_MS set each key waits that
// long, so a screen reader listening can speak; scripts/orca_meeting.sh
// plays the real game under Orca with keys through the X server.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "game/state_readout.h"
#include "support/fakes.h"
#include "support/modal_script.h"
#include "support/stock_game.h"
#include "support/temp_dir.h"
#include "ui/core/accessibility.h"
#include "ui/core/rorod.h"
#include "ui/wagering/entries.h"

using namespace verdano;

namespace {

using testing::Control;
using testing::ModalScript;

constexpr int kRaceTimeoutMs = 60000;
constexpr std::size_t kHorseLength = 119;

// Waits in a real event loop: QTest::qWait sleeps between its rounds, and a
// screen reader asking the window over the bus would wait for each answer.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Condition>
bool WaitFor(Condition done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        Wait(20);
    }
    return true;
}

int PauseMs() { return qEnvironmentVariableIntValue("VERDANO_KEY_PAUSE_MS"); }

// The pause after a key; with VERDANO_QUIET_FILE (the screen reader's log)
// also until the reader has gone quiet, so it speaks each step in turn.
void Pause() {
    if (PauseMs() <= 0) return;
    Wait(PauseMs());
    const QString log = qEnvironmentVariable("VERDANO_QUIET_FILE");
    if (log.isEmpty()) return;
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    qint64 size = QFileInfo(log).size();
    while (quiet.elapsed() < 1500 && total.elapsed() < 60000) {
        Wait(100);
        const qint64 now = QFileInfo(log).size();
        if (now != size) {
            size = now;
            quiet.restart();
        }
    }
}

// Where a key goes: an open menu, else the focused control, else the
// active window.
QWidget* KeyTarget() {
    // A window just opened takes the focus from the event loop.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && QApplication::activeWindow() != modal && !QApplication::activePopupWidget()) {
        // The window on top is the active one, as a desktop makes it (the
        // offscreen platform leaves it to the program).
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);  // the keys that follow show whether it did
    }
    if (!modal && !QApplication::activePopupWidget() && !QApplication::activeWindow()) {
        // Back on the main window when the last window on top has closed.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->inherits("QMainWindow")) {
                top->activateWindow();
                (void)QTest::qWaitForWindowActive(top);
                break;
            }
    }
    for (int k = 0; k < 200 && modal && !QApplication::activePopupWidget(); ++k) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == modal) break;
        Wait(5);
    }
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    // The control that has the focus in the window on top, active or not.
    if (modal) return modal->focusWidget() ? modal->focusWidget() : modal;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

QWidget* KeyTarget();

QString FocusName() {
    QWidget* f = KeyTarget();
    if (f && f == QApplication::activeModalWidget()) f = nullptr;
    return f ? f->objectName() : QString("nothing");
}

// Under a screen reader the key reaches the window only once the reader has
// seen it, so the pause comes after the key.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* target = KeyTarget()) QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    Pause();
    // An access key presses its button after the button's short press animation.
    if (modifiers & Qt::AltModifier) Wait(150);
}

void Type(const QString& text) {
    if (QWidget* target = KeyTarget()) QTest::keyClicks(target, text);
    Pause();
}

// Tab until the control named has the focus; false if it never does.
bool TabTo(const QString& name, int most = 40) {
    for (int k = 0; k < most && FocusName() != name; ++k) {
        const QString before = FocusName();
        QTest::keyClick(KeyTarget(), Qt::Key_Tab);
        // Under a screen reader the key arrives a little later.
        for (int wait = 0; wait < 300 && FocusName() == before; ++wait) Wait(10);
    }
    return FocusName() == name;
}

}  // namespace

class KeyboardMeetingTest : public QObject {
    Q_OBJECT
private slots:
    // The help has the keyboard topic, and the Contents topic leads to it.
    void theHelpTellsTheKeys() {
        QFile file(QString::fromLocal8Bit(qgetenv("VERDANO_ASSETS")) + "/VD.HLP");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString help = QString::fromLatin1(file.readAll());
        const qsizetype topic = help.indexOf("<a name=\"keyboard\"></a>");
        QVERIFY(topic > 0);
        QVERIFY(help.indexOf("<h2>Playing with the keyboard and a screen reader</h2>", topic) > topic);
        const qsizetype contents = help.indexOf("<a name=\"41004\"></a>");
        const qsizetype contentsEnd = help.indexOf("<a name=", contents + 1);
        QVERIFY(contents > 0);
        QVERIFY(help.mid(contents, contentsEnd - contents).contains("<a href=\"#keyboard\">"));
        for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Q", "Ctrl+P", "F1", "Page Down", "Space", "PDF",
                                "Statistics", "<b>W</b> the win pool", "<b>E</b> the exacta pool", "Alt+N is None",
                                "Now betting:", "claims the runner", "See Winnings"})
            QVERIFY2(help.indexOf(key, topic) > topic, key);
        // The Help menu's topic opens here.
        QCOMPARE(help.indexOf("<a name=\"41022\"></a>"), topic + qsizetype(strlen("<a name=\"keyboard\"></a>")));
    }

    void aSinglePlayerMeetingWithTheKeyboardAlone() {
        const QByteArray assets = qgetenv("VERDANO_ASSETS");
        QVERIFY2(!assets.isEmpty(), "VERDANO_ASSETS is not set");
        const std::string horses = testing::TempDir::ReadFrom(std::string(assets.constData()) + "/HORSES.VD");
        QVERIFY(horses.size() >= 12 * kHorseLength);
        testing::StockGame game(horses, 64);
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        ModalScript script;
        if (PauseMs() > 0) script.timeoutMs = 180000;
        auto expectFocus = [&](const QString& name, const char* where) {
            if (FocusName() != name) script.Fail(QString("%1: the focus is on %2, not %3").arg(where, FocusName(), name));
        };

        // ---- New Game (Ctrl+N): one player; Escape keeps the name typed ----
        script.Then("GetNames", [&](QWidget*) {
            expectFocus("Command1(0)", "GetNames");
            Key(Qt::Key_Return);
        });
        script.Then("EditName", [&](QWidget*) {
            Type("Ann");
            Key(Qt::Key_Escape);
        });
        script.Start();
        Key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QVERIFY(script.Finished());
        QCOMPARE(game.state.HumanPlayers, std::int16_t{1});
        QCOMPARE(QString::fromStdString(game.state.PlayerNames[1]), QString("Ann"));

        // ---- Settings by the menu keys: Distance, 6 Furlongs ----
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        Key(Qt::Key_S, Qt::AltModifier);
        QVERIFY(WaitFor([&] { return QApplication::activePopupWidget(); }, 5000));
        Key(Qt::Key_Right);  // into Distance, on 6 Furlongs
        Key(Qt::Key_Return);
        QVERIFY(WaitFor([&] { return !QApplication::activePopupWidget(); }, 5000));
        QCOMPARE(int(game.state.RaceFurlongs), 6);

        // ---- Next Race: the race type, the stable, the jockey, the entries ----
        bool focusAfterEscape = false, runnerStudied = false, betPlaced = false;
        QString announcedBet, announcedPool, cashRead, ticketsRead;
        script.Then("RaceType", [&](QWidget*) { Key(Qt::Key_Return); });
        QString rowDescription;
        script.Then("Stable", [&](QWidget* w) {
            expectFocus("Command1(0)", "Stable");
            Key(Qt::Key_Return);  // Return on the focused entry button: the jockey, left by Escape
            focusAfterEscape = w->focusWidget() && w->focusWidget()->objectName() == "Command1(0)";
            Key(Qt::Key_Tab);  // the horse's name, with its record
            expectFocus("Label2(0)", "Stable");
            if (auto* name = Control<QLabel>(w, "Label2(0)", script)) rowDescription = name->accessibleDescription();
            Key(Qt::Key_Tab, Qt::ShiftModifier);
            Key(Qt::Key_Return);  // the jockey again, answered with OK
        });
        script.Then("Jockey", [&](QWidget*) { Key(Qt::Key_Escape); });
        script.Then("Jockey", [&](QWidget*) {
            Key(Qt::Key_Down);  // the next order
            Key(Qt::Key_Return);
        });
        script.Then("Entries", [&](QWidget* w) {
            if (!FocusName().startsWith("Label1(")) script.Fail("the entries open with the focus on " + FocusName());
            Key(Qt::Key_Down);  // study the second runner
            runnerStudied = qobject_cast<verdano::Entries*>(w) &&
                            static_cast<verdano::Entries*>(w)->Presenter().SelectedEntry() == 1;
            Key(Qt::Key_PageDown);  // the place pool
            announcedPool = LastAnnouncement(w);
            Key(Qt::Key_PageUp);
            Key(Qt::Key_Tab);  // its bet button
            expectFocus("Label4(1)", "Entries");
            Key(Qt::Key_Return);
            expectFocus("Text1", "Entries");
            Type("20");
            Key(Qt::Key_Return);
            betPlaced = game.state.BetCount > 0;
            announcedBet = LastAnnouncement(w);
            expectFocus("Label4(1)", "Entries after the bet");
            if (!TabTo("List1")) script.Fail("the past performances are not in the Tab order");
            Key(Qt::Key_S, Qt::AltModifier);  // Start Race
        });
        script.Start();
        Key(Qt::Key_R, Qt::AltModifier);
        Key(Qt::Key_Return);  // Next Race
        QVERIFY(WaitFor([&] { return game.window.Timer1()->isActive() || game.window.Timer2()->isActive() ||
                                     !script.errors.isEmpty(); }, 10000));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QVERIFY(focusAfterEscape);
        QVERIFY2(rowDescription.startsWith("Record: "), qPrintable(rowDescription));
        QVERIFY(runnerStudied);
        QVERIFY(betPlaced);
        QCOMPARE(announcedPool.left(12), QString("Place Pool, "));
        QCOMPARE(announcedBet.left(20), QString("Bet placed: $20 on 2"));

        // ---- The race: a few calls, then Space to the finish ----
        script.Then("Payoffs", [&](QWidget*) {
            expectFocus("Command1", "Payoffs");
            Key(Qt::Key_Return);
        });
        script.Start();
        game.window.Timer1()->setInterval(PauseMs() > 0 ? 300 : 1);
        game.state.View.Timer2Interval = PauseMs() > 0 ? 60 : 1;
        game.window.Refresh();
        QVERIFY(WaitFor([&] { return game.state.CallNo >= 2 || !script.errors.isEmpty(); }, kRaceTimeoutMs));
        const QString call = LastAnnouncement(&game.window);
        QVERIFY2(call.startsWith(QString("%1 furlong").arg(game.state.CallNo)), qPrintable(call));
        Key(Qt::Key_Space);
        QVERIFY(WaitFor([&] { return game.state.View.MenusEnabled && script.Finished() &&
                                     QApplication::activeModalWidget() == nullptr; }, kRaceTimeoutMs));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QVERIFY2(LastAnnouncement(&game.window).startsWith("Official order: 1st "),
                 qPrintable(LastAnnouncement(&game.window)));

        // ---- The photo (Alt+P) and the results again (Alt+E) ----
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        QString photoFocus;
        script.Then("Photo", [&](QWidget*) {
            photoFocus = FocusName();
            if (!TabTo("Command2")) script.Fail("no OK in the photo's Tab order");
            Key(Qt::Key_Return);
        });
        script.Start();
        Key(Qt::Key_P, Qt::AltModifier);
        QVERIFY(WaitFor([&] { return script.Finished() && QApplication::activeModalWidget() == nullptr; }, 10000));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        const std::size_t boxesBefore = game.fakes.dialogs.shown.size();
        script.Then("Payoffs", [&](QWidget*) {
            Key(Qt::Key_P, Qt::ControlModifier);  // Print: the report is asked for, then printed
            Key(Qt::Key_Escape);
        });
        script.Start();
        Key(Qt::Key_E, Qt::AltModifier);
        QVERIFY(WaitFor([&] { return script.Finished() && QApplication::activeModalWidget() == nullptr; }, 10000));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));

        QVERIFY(game.fakes.dialogs.shown.size() > boxesBefore || !game.fakes.printer.lines.empty());

        // ---- Top Horses and the horse editor, through the File menu ----
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        script.Then("PonyStat", [&](QWidget*) { Key(Qt::Key_Escape); });
        script.Start();
        Key(Qt::Key_F, Qt::AltModifier);
        QVERIFY(WaitFor([&] { return QApplication::activePopupWidget(); }, 5000));
        for (int k = 0; k < 5; ++k) Key(Qt::Key_Down);  // Load, Save, Add/Edit, Reset, Top Horses
        QCOMPARE(static_cast<QMenu*>(QApplication::activePopupWidget())->activeAction()->objectName(),
                 QString("mnuStats"));
        Key(Qt::Key_Return);
        QVERIFY(WaitFor([&] { return script.Finished() && QApplication::activeModalWidget() == nullptr; }, 10000));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));

        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        script.Then("AddHorse", [&](QWidget*) { Key(Qt::Key_Escape); });
        script.Start();
        Key(Qt::Key_F, Qt::AltModifier);
        QVERIFY(WaitFor([&] { return QApplication::activePopupWidget(); }, 5000));
        for (int k = 0; k < 3; ++k) Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        QVERIFY(WaitFor([&] { return script.Finished() && QApplication::activeModalWidget() == nullptr; }, 10000));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));

        // ---- Save (Ctrl+S) into the first slot, then Load (Ctrl+O) it ----
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        script.Then("SaveLoad", [&](QWidget*) {
            Type("Keys");
            if (!TabTo("Command1(0)")) script.Fail("no slot in the Tab order");
            Key(Qt::Key_Return);
            if (!TabTo("Command3")) script.Fail("no Save button in the Tab order");
            Key(Qt::Key_Return);
        });
        script.Start();
        Key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(WaitFor([&] { return script.Finished() && QApplication::activeModalWidget() == nullptr; }, 10000));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QVERIFY(!game.dir.ReadFile("SAVED.VD").empty());
        const auto cash = game.state.PlayerCash[1];
        game.state.PlayerCash[1] = 1;

        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        script.Then("SaveLoad", [&](QWidget*) {
            if (!TabTo("Command1(0)")) script.Fail("no slot in the Tab order");
            Key(Qt::Key_Return);
            if (!TabTo("Command3")) script.Fail("no Load button in the Tab order");
            Key(Qt::Key_Return);
        });
        script.Start();
        Key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(WaitFor([&] { return script.Finished() && QApplication::activeModalWidget() == nullptr; }, 10000));
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QCOMPARE(game.state.PlayerCash[1], cash);
    }
};

QTEST_MAIN(KeyboardMeetingTest)
#include "keyboard_meeting_test.moc"
