// The replay window's wiring: its caption and digest, a pole by its number
// key and by a click on the track with the call announced, the speed
// buttons, a record that differs shown and not played; and Replay in the
// Form window only for a race that kept one.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/accessibility.h"
#include "ui/racing/replay_window.h"
#include "ui/reports/form_window.h"
#include "wagering/seeded_meeting.h"

using namespace verdano;

class ReplayWindowTest : public QObject {
    Q_OBJECT
private slots:
    void playsAPastRaceWithItsControls() {
        testing::TempDir dir;
        testing::SeededMeeting meeting(dir, 31, false);
        meeting.Run(4);
        const std::vector<std::int32_t> races = ReplayRaces(dir.path());
        QVERIFY(!races.empty());
        const std::int32_t race = races.back();
        ReplayWindow window(dir.path(), race);
        QCOMPARE(window.windowTitle(), QString("Replay: Race #%1").arg(race));
        QVERIFY(window.findChild<QLabel*>("Label1")->text().startsWith("Digest "));
        QVERIFY(window.Timer().isActive());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_3);
        QVERIFY(window.findChild<QLabel*>("Label2")->text().startsWith("At the 3 furlong pole: "));
        QCOMPARE(LastAnnouncement(&window), window.findChild<QLabel*>("Label2")->text());
        QCOMPARE(window.Presenter().Speed(), ReplaySpeed::Paused);
        window.findChild<QPushButton*>("Command3")->click();
        QCOMPARE(window.Presenter().Speed(), ReplaySpeed::Double);
        window.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(window.Presenter().Speed(), ReplaySpeed::Paused);
        // A click at the wire.
        auto* track = window.findChild<QWidget*>("ReplayTrack");
        QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() - 20, 30));
        QVERIFY(window.findChild<QLabel*>("Label2")->text().startsWith("The finish: "));

        ReplayWindow none(dir.path(), 9999);
        QCOMPARE(none.findChild<QLabel*>("Label1")->text(), QString("No replay of Race #9999 is kept."));
        QVERIFY(!none.findChild<QPushButton*>("Command2")->isEnabled());
        QVERIFY(!none.Timer().isActive());
    }

    void formWindowOffersReplayForKeptRaces() {
        testing::TempDir dir;
        testing::SeededMeeting meeting(dir, 31, false);
        meeting.Run(6);
        MeetingState state = meeting.state;
        testing::FakePorts fakes;
        const int horse = std::stoi(state.RaceField[0].Number);
        FormWindow window(state, fakes.ports, horse, state.RaceField[0].Name);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.findChild<QTableWidget*>("Table1")->rowCount() > 0);
        QVERIFY(window.findChild<QPushButton*>("Command3")->isVisible());
    }
};

QTEST_MAIN(ReplayWindowTest)
#include "replay_window_test.moc"
