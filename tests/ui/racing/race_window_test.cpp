// A whole race through the real main window: Next Race, the start sequence,
// the playback to the last frame, the files written, the Photo and Results
// buttons, and the photo window's replay.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/main_window.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "racing/race_fixture.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"
#include "ui/racing/photo.h"

using namespace verdano;

namespace {

struct KeepSettings : SettingsScreens {
    void ShowRaceType() override {}
};
// Betting is over as soon as the entries window would open.
struct NoBetting : RaceCardScreens {
    void ShowStable() override {}
    void ShowEntries() override {}
};

// Saves a picture when VERDANO_SCREENSHOTS names a folder.
void SaveShot(const QPixmap& picture, const char* name) {
    const QByteArray dir = qgetenv("VERDANO_SCREENSHOTS");
    if (!dir.isEmpty()) picture.save(QString::fromLocal8Bit(dir) + "/" + name);
}

}  // namespace

class RaceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void wholeRaceThroughTheMainWindow() {
        testing::TempDir dir;
        testing::WriteHorseFile(dir, testing::MixedHorses(14));
        testing::FakePorts fakes;
        ClockRandom random;
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        GameState state;
        StartProgram(state, dir.path());
        Rorod window(state, ports);
        random = ClockRandom(12345);  // the window's load seeded it from the clock
        // As after New Game with two players.
        state.HumanPlayers = 2;
        state.PlayerNames[1] = "Ann";
        state.PlayerNames[2] = "Bob";
        state.PlayerCash[1] = state.PlayerCash[2] = 1000;
        state.View.NextRaceEnabled = true;
        state.View.Timer2Interval = 120;
        window.Refresh();
        window.show();

        // Every modal window that opens is noted and closed.
        // The playback timer must already be stopped whenever one is open.
        QStringList opened;
        bool playbackRanUnderAWindow = false;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened << w->objectName();
                if (window.Timer2()->isActive()) playbackRanUnderAWindow = true;
                w->close();
            }
        });
        closer.start();

        QPixmap midRace;
        QObject::connect(window.Timer2(), &QTimer::timeout, [&] {
            if (midRace.isNull() && state.FrameNo >= 120) midRace = window.grab();
        });

        KeepSettings settings;
        NoBetting betting;
        NextRace(state, ports, settings, betting);
        window.Refresh();
        QCOMPARE(state.FieldSize, 12);
        QVERIFY(state.FrameTotal > 0);
        QVERIFY(!window.findChild<QMenu*>("mnuFile")->menuAction()->isEnabled());
        QVERIFY(window.Timer1()->isActive());
        QVERIFY(!window.Timer2()->isActive());
        QVERIFY(!window.findChild<QPushButton*>("Command1")->isVisible());

        // The start sequence and the playback, fast.
        window.Timer1()->setInterval(1);
        state.View.Timer2Interval = 1;
        window.Refresh();
        QTRY_VERIFY_WITH_TIMEOUT(state.FrameNo == state.FrameTotal && state.View.MenusEnabled, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(opened.contains("Payoffs"), 5000);

        QCOMPARE(opened, QStringList{"Payoffs"});
        QVERIFY(!playbackRanUnderAWindow);
        QVERIFY(!window.Timer1()->isActive());
        QVERIFY(!window.Timer2()->isActive());
        QVERIFY(window.findChild<QMenu*>("mnuFile")->menuAction()->isEnabled());
        QVERIFY(window.findChild<QPushButton*>("Command1")->isVisible());
        QVERIFY(window.findChild<QPushButton*>("Command2")->isVisible());

        // Sound 3 at the draw, 1 and 2 at the start, 2 at each of the eight
        // poles, 5 at the last frame.
        std::vector<int> sounds = {3, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5};
        QVERIFY(fakes.sound.played.size() >= sounds.size());
        QVERIFY(std::equal(sounds.begin(), sounds.end(), fakes.sound.played.begin()));

        // The board: the winner's time and the official first four.
        QCOMPARE(window.findChild<QLabel*>("Label2")->text(),
                 QString::fromStdString(SplitTimeText(state.FinishFrame)));
        for (int p = 0; p < 4; ++p)
            QCOMPARE(window.findChild<QLabel*>(QString("Label5(%1)").arg(p))->text(),
                     QString::number(state.RunningOrder[p] + 1));
        QCOMPARE(state.FinishFrame, state.HorseFinishFrame[state.RunningOrder[0]]);

        // The race was written: one 94-byte record per starter.
        QVERIFY(std::filesystem::exists(dir / "RACES.VD"));
        QCOMPARE(std::filesystem::file_size(dir / "RACES.VD"), std::uintmax_t{12 * 94});
        QCOMPARE(dir.ReadFile("RACES.VD").substr(3, 9), std::string("RACE00001"));
        QVERIFY(std::filesystem::exists(dir / "RECORDS.VD"));

        const QPixmap finish = window.grab();
        QVERIFY(!midRace.isNull());
        SaveShot(midRace, "race_mid.png");
        SaveShot(finish, "race_finish.png");

        // The two buttons open their windows again.
        window.findChild<QPushButton*>("Command2")->click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 5000);
        QCOMPARE(opened.last(), QString("Payoffs"));
        window.findChild<QPushButton*>("Command1")->click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 3, 5000);
        QCOMPARE(opened.last(), QString("Photo"));

        // The photo: the replay from seven frames before the finish to the last frame.
        closer.stop();
        Photo photo(state, &window);
        QCOMPARE(photo.windowTitle(), QString("Verdano Photo "));
        QCOMPARE(photo.palette().color(QPalette::Window), QColor(128, 128, 0));
        auto* line = photo.findChild<QWidget*>("Line1");
        QCOMPARE(line->geometry(), QRect(photo.Presenter().LineX() - 1, 0, 3, 465));
        QCOMPARE(line->palette().color(QPalette::Window), QColor(Qt::white));
        auto* shape = photo.findChild<QWidget*>("Shape1");
        QCOMPARE(shape->geometry().left(), 536);
        QCOMPARE(shape->size(), QSize(105, 510));
        QCOMPARE(shape->palette().color(QPalette::Window), QColor(128, 128, 128));
        struct ButtonSeen { const char* name; const char* caption; int top; };
        for (const ButtonSeen& b : {ButtonSeen{"Command3", "&Pause", 64}, ButtonSeen{"Command1", "&Slow Motion", 144},
                                    ButtonSeen{"Command2", "&OK", 224}}) {
            auto* button = photo.findChild<QPushButton*>(b.name);
            QCOMPARE(button->text(), QString(b.caption));
            QCOMPARE(button->geometry(), QRect(544, b.top, 89, 57));
        }
        QVERIFY(photo.findChild<QPushButton*>("Command2")->isDefault());
        QVERIFY(photo.windowState() & Qt::WindowMaximized);
        auto* pause = photo.findChild<QPushButton*>("Command3");
        photo.show();
        QVERIFY(!pause->isVisible());
        for (int e = 0; e < 12; ++e) {
            auto* image = photo.findChild<QLabel*>(QString("Image1(%1)").arg(e));
            QVERIFY(image->isVisible());
            QCOMPARE(image->geometry(), QRect(photo.Presenter().Picture(e).Left, photo.Presenter().Picture(e).Top, 64, 64));
            QCOMPARE(image->pixmap().size(), QSize(64, 64));
        }
        SaveShot(photo.grab(), "photo_finish.png");
        photo.findChild<QPushButton*>("Command1")->click();
        QVERIFY(pause->isVisible());
        QVERIFY(photo.Timer1()->isActive());
        QCOMPARE(photo.Timer1()->interval(), 700);
        for (int k = 0; k < 6; ++k) QMetaObject::invokeMethod(photo.Timer1(), "timeout");
        SaveShot(photo.grab(), "photo_replay.png");
        pause->click();
        QVERIFY(!photo.Timer1()->isActive());
        pause->click();
        QVERIFY(photo.Timer1()->isActive());
        for (int k = 0; k < 1000 && photo.Timer1()->isActive(); ++k)
            QMetaObject::invokeMethod(photo.Timer1(), "timeout");
        QCOMPARE(photo.Presenter().PhotoFrame(), static_cast<int>(state.FrameTotal));
        QVERIFY(!photo.Timer1()->isActive());
        photo.findChild<QPushButton*>("Command2")->click();
        QVERIFY(!photo.isVisible());
        QCOMPARE(photo.result(), int(QDialog::Accepted));

        // On turf the photo is bright green.
        state.TrackSurface = Surface::Turf;
        Photo turf(state, &window);
        QCOMPARE(turf.palette().color(QPalette::Window), QColor(0, 255, 0));
    }
};

QTEST_MAIN(RaceWindowTest)
#include "race_window_test.moc"
