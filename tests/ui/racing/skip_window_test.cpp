// Space on the main window skips the race to its finish: from the gate the
// bugle and the bell are left out, the results window opens over the
// finished board, and Space after the race does nothing of the kind.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

#include "racing/playback.h"
#include "support/race_window.h"

using namespace verdano;

class SkipWindowTest : public QObject {
    Q_OBJECT

private slots:
    void spaceAtTheGateRunsTheRaceToTheResults() {
        testing::RaceWindowFixture f(14);
        f.SeatTwoPlayers(2468);
        f.window.Refresh();
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));

        auto* track = f.window.findChild<QWidget*>("Track");
        QVERIFY(track->toolTip().isEmpty());

        // The results window is noted with the board as it stands behind it.
        QStringList opened;
        QString winnerOnBoard;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened << w->objectName();
                winnerOnBoard = f.window.findChild<QLabel*>("Label5(0)")->text();
                w->close();
            }
        });
        closer.start();

        f.StartNextRace();
        f.window.Refresh();
        QVERIFY(f.window.Timer1()->isActive());
        QVERIFY(track->toolTip().contains("Space"));
        f.fakes.sound.played.clear();

        QTest::keyClick(&f.window, Qt::Key_Space);
        QCOMPARE(f.state.FrameNo, f.state.FrameTotal);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{"Payoffs"}, 5000);
        QCOMPARE(winnerOnBoard, QString::number(f.state.RunningOrder[0] + 1));
        QVERIFY(!f.window.Timer1()->isActive());
        QVERIFY(!f.window.Timer2()->isActive());
        QVERIFY(f.state.View.MenusEnabled);
        QVERIFY(f.window.findChild<QPushButton*>("Command1")->isVisible());
        QCOMPARE(f.window.findChild<QLabel*>("Label2")->text(),
                 QString::fromStdString(SplitTimeText(f.state.FinishFrame)));
        // No bugle, bell or pole calls: the finish is the first sound.
        QVERIFY(!f.fakes.sound.played.empty());
        QCOMPARE(f.fakes.sound.played.front(), 5);
        QCOMPARE(std::filesystem::file_size(f.dir / "RACES.VD"), std::uintmax_t{12 * 94});

        // After the race Space is the buttons' again, and nothing is run twice.
        QVERIFY(track->toolTip().isEmpty());
        QVERIFY(!f.window.findChild<QShortcut*>("SkipToFinish")->isEnabled());
        QTest::keyClick(&f.window, Qt::Key_Space);
        QTest::qWait(50);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(std::filesystem::file_size(f.dir / "RACES.VD"), std::uintmax_t{12 * 94});
    }
};

QTEST_MAIN(SkipWindowTest)
#include "skip_window_test.moc"
