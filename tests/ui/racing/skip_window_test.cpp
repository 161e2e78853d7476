// Space on the main window skips the race to its finish: from the gate the
// bugle and the bell are left out, the results window opens over the
// finished board, and Space after the race does nothing of the kind.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

#include "core/main_window.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "racing/race_fixture.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

namespace {

struct KeepSettings : SettingsScreens {
    void ShowRaceType() override {}
};
struct NoBetting : RaceCardScreens {
    void ShowStable() override {}
    void ShowEntries() override {}
};

}  // namespace

class SkipWindowTest : public QObject {
    Q_OBJECT

private slots:
    void spaceAtTheGateRunsTheRaceToTheResults() {
        testing::TempDir dir;
        testing::WriteHorseFile(dir, testing::MixedHorses(14));
        testing::FakePorts fakes;
        ClockRandom random;
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        GameState state;
        StartProgram(state, dir.path());
        Rorod window(state, ports);
        random = ClockRandom(2468);
        state.HumanPlayers = 2;
        state.PlayerNames[1] = "Ann";
        state.PlayerNames[2] = "Bob";
        state.PlayerCash[1] = state.PlayerCash[2] = 1000;
        state.View.NextRaceEnabled = true;
        window.Refresh();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        auto* track = window.findChild<QWidget*>("Track");
        QVERIFY(track->toolTip().isEmpty());

        // The results window is noted with the board as it stands behind it.
        QStringList opened;
        QString winnerOnBoard;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened << w->objectName();
                winnerOnBoard = window.findChild<QLabel*>("Label5(0)")->text();
                w->close();
            }
        });
        closer.start();

        KeepSettings settings;
        NoBetting betting;
        NextRace(state, ports, settings, betting);
        window.Refresh();
        QVERIFY(window.Timer1()->isActive());
        QVERIFY(track->toolTip().contains("Space"));
        fakes.sound.played.clear();

        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(state.FrameNo, state.FrameTotal);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{"Payoffs"}, 5000);
        QCOMPARE(winnerOnBoard, QString::number(state.RunningOrder[0] + 1));
        QVERIFY(!window.Timer1()->isActive());
        QVERIFY(!window.Timer2()->isActive());
        QVERIFY(state.View.MenusEnabled);
        QVERIFY(window.findChild<QPushButton*>("Command1")->isVisible());
        QCOMPARE(window.findChild<QLabel*>("Label2")->text(),
                 QString::fromStdString(SplitTimeText(state.FinishFrame)));
        // No bugle, bell or pole calls: the finish is the first sound.
        QVERIFY(!fakes.sound.played.empty());
        QCOMPARE(fakes.sound.played.front(), 5);
        QCOMPARE(std::filesystem::file_size(dir / "RACES.VD"), std::uintmax_t{12 * 94});

        // After the race Space is the buttons' again, and nothing is run twice.
        QVERIFY(track->toolTip().isEmpty());
        QVERIFY(!window.findChild<QShortcut*>("SkipToFinish")->isEnabled());
        QTest::keyClick(&window, Qt::Key_Space);
        QTest::qWait(50);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(std::filesystem::file_size(dir / "RACES.VD"), std::uintmax_t{12 * 94});
    }
};

QTEST_MAIN(SkipWindowTest)
#include "skip_window_test.moc"
