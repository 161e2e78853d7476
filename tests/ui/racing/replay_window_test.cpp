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
#include "ui/wagering/payoffs.h"
#include "wagering/seeded_meeting.h"

using namespace verdano;

// Runs short seeded meetings in a temporary directory, then opens windows over the files and state
// they leave. ReplayRaces lists the races that can be replayed; a ReplayWindow needs just the
// directory and one of those numbers, while the Form and Payoffs windows work from a copy of the
// meeting's state. The meeting must have run before a window is built. The digest text ties the
// results window to the replay of the same race.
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
        // Qt matches a window's shortcuts only while it is active, so the key waits for that.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_3);
        QVERIFY(window.findChild<QLabel*>("Label2")->text().startsWith("At the 3 furlong pole: "));
        QCOMPARE(LastAnnouncement(&window), window.findChild<QLabel*>("Label2")->text());
        // Going to a pole also pauses the playback, which was running when the window opened.
        QCOMPARE(window.Presenter().Speed(), ReplaySpeed::Paused);
        window.findChild<QPushButton*>("Command3")->click();
        // Command3 goes straight from paused to double speed, and Command1 below pauses again from
        // there.
        QCOMPARE(window.Presenter().Speed(), ReplaySpeed::Double);
        window.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(window.Presenter().Speed(), ReplaySpeed::Paused);
        // A click at the wire.
        auto* track = window.findChild<QWidget*>("ReplayTrack");
        // Twenty pixels in from the right edge counts as the finish, whatever width the track was
        // laid out with.
        QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() - 20, 30));
        QVERIFY(window.findChild<QLabel*>("Label2")->text().startsWith("The finish: "));

        // A meeting of four races has no number 9999; the window still opens, but with its
        // Command2 button disabled and its timer idle.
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
        // The number is kept as text, and stoi drops leading zeros, so "007" would give 7; text
        // without a digit would throw. A runner of the last race is sure to have a past race to
        // show.
        const int horse = std::stoi(state.RaceField[0].Number);
        FormWindow window(state, fakes.ports, horse, state.RaceField[0].Name);
        // A child button reports itself visible only once its window is shown, so this must come
        // before the check on Command3.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.findChild<QTableWidget*>("Table1")->rowCount() > 0);
        QVERIFY(window.findChild<QPushButton*>("Command3")->isVisible());
    }

    // The results window of the race just run offers its replay under the
    // classic buttons, which keep their places, with the frames' digest the
    // replay shows too; without REPLAYS.VD it is the classic window.
    void resultsWindowOffersTheRaceJustRun() {
        testing::TempDir dir;
        testing::SeededMeeting meeting(dir, 31, false);
        meeting.Run(3);
        MeetingState state = meeting.state;
        testing::FakePorts fakes;
        const std::int32_t race = ReplayRaces(dir.path()).back();
        // Holds the geometries in the order of the name list; the second loop reads them back by
        // index, so both lists must keep the same order.
        QVector<QRect> classic;
        {
            // Moving the file away before the window is built gives the layout without a replay,
            // to measure the other one against.
            std::filesystem::rename(ReplaysPath(dir.path()), dir.path() / "REPLAYS.OFF");
            Payoffs window(state, fakes.ports);
            QVERIFY(!window.findChild<QPushButton*>("cmdReplay"));
            QVERIFY(!window.findChild<QLabel*>("lblDigest"));
            QCOMPARE(window.height(), 494);
            for (const char* name : {"Command1", "Command2", "Command3", "List1"})
                classic << window.findChild<QWidget*>(name)->geometry();
            // The file must be back before the second Payoffs window is built, or that one would
            // have no replay button either.
            std::filesystem::rename(dir.path() / "REPLAYS.OFF", ReplaysPath(dir.path()));
        }
        Payoffs window(state, fakes.ports);
        // The window finds the race by itself: it is given no number, yet must settle on the last
        // one ReplayRaces lists.
        QCOMPARE(window.Presenter().View().ReplayRace, race);
        auto* replay = window.findChild<QPushButton*>("cmdReplay");
        QVERIFY(replay);
        QCOMPARE(replay->text(), QString("&Replay"));
        int k = 0;
        for (const char* name : {"Command1", "Command2", "Command3", "List1"})
            QCOMPARE(window.findChild<QWidget*>(name)->geometry(), classic[k++]);
        const QString digest = window.findChild<QLabel*>("lblDigest")->text();
        QVERIFY(digest.startsWith("Digest "));
        // The digest is also the button's description, so a screen reader can give it along with
        // the button.
        QCOMPARE(replay->accessibleDescription(), digest);
        // Built from the directory and race number alone, so an equal digest shows that both
        // windows describe the same frames.
        ReplayWindow shown(dir.path(), race);
        QCOMPARE(shown.findChild<QLabel*>("Label1")->text(), digest);
        QVERIFY(shown.Presenter().Playable());
    }
};

QTEST_MAIN(ReplayWindowTest)
#include "replay_window_test.moc"
