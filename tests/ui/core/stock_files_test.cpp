// An installed game whose first start could not copy HORSES.VD into the
// player's folder (a full disk): every command that needs the horses copies
// the stock again first, so freeing space is enough to play; while the copy
// still fails the command says where and why in one box and goes no further.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "game/game_directory.h"
#include "game/main_window.h"
#include "platform/record_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

class StockFilesTest : public QObject {
    Q_OBJECT

    // The player's folder without its horse file, the stock beside it.
    struct Installed {
        testing::TempDir stock, user;
        testing::FakePorts fakes;
        MeetingState state;
        Installed() {
            StartProgram(state, user.path());
            state.StockDir = stock.path();
            // A two-player game in auto mode: Next Race draws its race itself.
            state.HumanPlayers = 2;
            state.AutoMode = 1;
            state.View.NextRaceEnabled = true;
            state.View.NetWorthEnabled = true;
        }
    };

    // Closes every window a command opens, naming it, so a command that goes
    // on when it should not cannot hang the test; Cancel for the entries.
    static void CloseWindows(QTimer& timer, QStringList& opened) {
        QObject::connect(&timer, &QTimer::timeout, [&opened] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            opened << modal->windowTitle();
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text() == "&Cancel") return b->click();
            modal->close();
        });
        timer.start(30);
    }

private slots:
    void aCommandThatNeedsTheHorsesStopsWhileTheyCannotBeCopied() {
        for (const char* command : {"mnuNew", "mnuNewGame", "mnuWorth", "mnuStats", "mnuAddHorse", "mnuReset"}) {
            Installed game;  // whose stock lacks the horse file, as a disk too full to copy it does
            Rorod window(game.state, game.fakes.ports);
            window.Refresh();
            QStringList opened;
            QTimer closer;
            CloseWindows(closer, opened);
            QVERIFY2(window.Action(command)->isEnabled(), command);
            window.Action(command)->trigger();
            QVERIFY2(opened.isEmpty(), qPrintable(QString(command) + " opened " + opened.join(", ")));
            QCOMPARE(game.fakes.dialogs.shown.size(), std::size_t{1});
            const auto& box = game.fakes.dialogs.shown[0];
            QCOMPARE(QString::fromStdString(box.title), QString("File Write Error"));
            QVERIFY2(box.text.find("into " + game.user.path().string()) != std::string::npos, box.text.c_str());
            QVERIFY2(box.text.find("HORSES.VD: ") != std::string::npos, box.text.c_str());
            QVERIFY(QApplication::overrideCursor() == nullptr);
        }
    }

    void nextRaceCopiesTheHorsesOnceThereIsRoom() {
        Installed game;
        for (const char* name : kStockFiles) game.stock.WriteFile(name, "stock");
        testing::WriteHorseFile(game.stock, testing::PlainHorses(8));
        Rorod window(game.state, game.fakes.ports);
        window.Refresh();
        QStringList opened;
        QTimer closer;
        CloseWindows(closer, opened);
        window.Action("mnuNewGame")->trigger();
        QCOMPARE(opened, QStringList{"Race #1 Entries"});
        for (const auto& box : game.fakes.dialogs.shown) QFAIL(box.text.c_str());
        QCOMPARE(game.user.ReadFile("HORSES.VD"), game.stock.ReadFile("HORSES.VD"));
        QVERIFY(verdano::testing::TemporariesIn(game.user.path()).empty());
    }
};

QTEST_MAIN(StockFilesTest)
#include "stock_files_test.moc"
