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

#include "racing/playback.h"
#include "support/race_window.h"
#include "ui/racing/photo.h"

using namespace verdano;

namespace {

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
        testing::RaceWindowFixture f(14);
        f.SeatTwoPlayers(12345);  // as after New Game with two players
        f.state.View.Timer2Interval = 120;
        f.window.Refresh();
        f.window.show();

        // Every modal window that opens is noted and closed.
        // The playback timer must already be stopped whenever one is open.
        QStringList opened;
        bool playbackRanUnderAWindow = false;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened << w->objectName();
                if (f.window.Timer2()->isActive()) playbackRanUnderAWindow = true;
                w->close();
            }
        });
        closer.start();

        QPixmap midRace;
        QObject::connect(f.window.Timer2(), &QTimer::timeout, [&] {
            if (midRace.isNull() && f.state.FrameNo >= 120) midRace = f.window.grab();
        });

        f.StartNextRace();
        f.window.Refresh();
        QCOMPARE(f.state.FieldSize, 12);
        QVERIFY(f.state.FrameTotal > 0);
        QVERIFY(!f.window.findChild<QMenu*>("mnuFile")->menuAction()->isEnabled());
        QVERIFY(f.window.Timer1()->isActive());
        QVERIFY(!f.window.Timer2()->isActive());
        QVERIFY(!f.window.findChild<QPushButton*>("Command1")->isVisible());

        // The start sequence and the playback, fast.
        f.window.Timer1()->setInterval(1);
        f.state.View.Timer2Interval = 1;
        f.window.Refresh();
        QTRY_VERIFY_WITH_TIMEOUT(f.state.FrameNo == f.state.FrameTotal && f.state.View.MenusEnabled, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(opened.contains("Payoffs"), 5000);

        QCOMPARE(opened, QStringList{"Payoffs"});
        QVERIFY(!playbackRanUnderAWindow);
        QVERIFY(!f.window.Timer1()->isActive());
        QVERIFY(!f.window.Timer2()->isActive());
        QVERIFY(f.window.findChild<QMenu*>("mnuFile")->menuAction()->isEnabled());
        QVERIFY(f.window.findChild<QPushButton*>("Command1")->isVisible());
        QVERIFY(f.window.findChild<QPushButton*>("Command2")->isVisible());

        // Sound 3 at the draw, 1 and 2 at the start, 2 at each of the eight
        // poles, 5 at the last frame.
        std::vector<int> sounds = {3, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5};
        QVERIFY(f.fakes.sound.played.size() >= sounds.size());
        QVERIFY(std::equal(sounds.begin(), sounds.end(), f.fakes.sound.played.begin()));

        // The board: the winner's time and the official first four.
        QCOMPARE(f.window.findChild<QLabel*>("Label2")->text(),
                 QString::fromStdString(SplitTimeText(f.state.FinishFrame)));
        for (int p = 0; p < 4; ++p)
            QCOMPARE(f.window.findChild<QLabel*>(QString("Label5(%1)").arg(p))->text(),
                     QString::number(f.state.RunningOrder[p] + 1));
        QCOMPARE(f.state.FinishFrame, f.state.HorseFinishFrame[f.state.RunningOrder[0]]);

        // The race was written: one 94-byte record per starter.
        QVERIFY(std::filesystem::exists(f.dir / "RACES.VD"));
        QCOMPARE(std::filesystem::file_size(f.dir / "RACES.VD"), std::uintmax_t{12 * 94});
        QCOMPARE(f.dir.ReadFile("RACES.VD").substr(3, 9), std::string("RACE00001"));
        QVERIFY(std::filesystem::exists(f.dir / "RECORDS.VD"));

        const QPixmap finish = f.window.grab();
        QVERIFY(!midRace.isNull());
        SaveShot(midRace, "race_mid.png");
        SaveShot(finish, "race_finish.png");

        // The two buttons open their windows again.
        f.window.findChild<QPushButton*>("Command2")->click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 5000);
        QCOMPARE(opened.last(), QString("Payoffs"));
        f.window.findChild<QPushButton*>("Command1")->click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 3, 5000);
        QCOMPARE(opened.last(), QString("Photo"));

        // The photo: the replay from seven frames before the finish to the last frame.
        closer.stop();
        Photo photo(f.state, &f.window);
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
        QCOMPARE(photo.Presenter().PhotoFrame(), static_cast<int>(f.state.FrameTotal));
        QVERIFY(!photo.Timer1()->isActive());
        photo.findChild<QPushButton*>("Command2")->click();
        QVERIFY(!photo.isVisible());
        QCOMPARE(photo.result(), int(QDialog::Accepted));

        // On turf the photo is bright green.
        f.state.TrackSurface = Surface::Turf;
        Photo turf(f.state, &f.window);
        QCOMPARE(turf.palette().color(QPalette::Window), QColor(0, 255, 0));
    }
};

QTEST_MAIN(RaceWindowTest)
#include "race_window_test.moc"
