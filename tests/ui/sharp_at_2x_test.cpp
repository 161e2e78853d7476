// At twice the scale (QT_SCALE_FACTOR=2) the pixel art stays sharp: every
// picture on the track, the board, the entries window and the photo is
// drawn pixel for pixel (nearest neighbour), never blended, and the windows
// keep their layout, so nothing is cut off.
#include <QApplication>
#include <QLabel>
#include <QFile>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "game/end_of_race.h"
#include "game/next_race.h"
#include "game/main_window.h"
#include "game/settings.h"
#include "racing/playback.h"
#include "racing/race_card.h"
#include "racing/race_fixture.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"
#include "ui/racing/photo.h"
#include "ui/wagering/entries.h"

using namespace verdano;

namespace {

// Implements the screen call with an empty body, so NextRace can be run without a settings window
// and nobody changes the race type.
struct KeepSettings : SettingsScreens {
    void ShowRaceType() override {}
};
// Neither window opens and no bet is placed, so control comes straight back to NextRace's caller,
// which then starts the race itself.
struct NoBetting : RaceCardScreens {
    void ShowStable() override {}
    void ShowEntries() override {}
};
// The test repaints by calling Refresh when it wants to, so the playback's own repaint and results
// calls do nothing.
struct NoScreens : PlaybackScreens {
    void RepaintTrack() override {}
    void ShowResults() override {}
};

// Saves a picture when VERDANO_SCREENSHOTS names a folder.
void SaveShot(const QImage& picture, const char* name) {
    const QByteArray dir = qgetenv("VERDANO_SCREENSHOTS");
    if (!dir.isEmpty()) picture.save(QString::fromLocal8Bit(dir) + "/" + name);
}

// Collects the fully opaque colours only. A half-transparent pixel mixes with what lies behind it,
// so its stored colour would not be found on the screen.
QSet<QRgb> Colours(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> out;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 255) out.insert(argb.pixel(x, y) | 0xFF000000u);
    return out;
}

// The colours of the shot inside a label's logical rectangle that are
// neither the picture's own nor the background: a blend means smoothing.
int BlendedPixels(const QImage& shot, QRect logical, const QSet<QRgb>& art, QRgb background) {
    // Turns points into device pixels: at a ratio of 2, a label at (10, 20) sized 32 x 32 is
    // searched from (20, 40) over 64 x 64 pixels.
    const qreal ratio = shot.devicePixelRatio();
    const QRect device(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                       logical.size() * ratio);
    int blended = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            // The alpha is forced to opaque on both sides of the comparison, so that only the red,
            // green and blue parts decide.
            const QRgb c = shot.pixel(x, y) | 0xFF000000u;
            if (c != (background | 0xFF000000u) && !art.contains(c)) ++blended;
        }
    return blended;
}

// Each on-screen pixel of a picture drawn at whole-number scale is a 2 x 2
// block of one colour.
bool DrawnInBlocks(const QImage& shot, QRect logical) {
    // QRect's bottom() is the last row inside, hence the + 1: 32 points from top 10 end at 41 and
    // cover device rows 20 to 83. The factor 2 is fixed, so the shot must be at twice the scale
    // and the rectangle wholly inside it.
    for (int y = logical.top() * 2; y < (logical.bottom() + 1) * 2; y += 2)
        for (int x = logical.left() * 2; x < (logical.right() + 1) * 2; x += 2) {
            const QRgb c = shot.pixel(x, y);
            if (shot.pixel(x + 1, y) != c || shot.pixel(x, y + 1) != c || shot.pixel(x + 1, y + 1) != c)
                return false;
        }
    return true;
}

}  // namespace

// Needs the scale and screen that main sets up below; the first test checks them, so a wrong setup
// shows itself by name.
class SharpAt2xTest : public QObject {
    Q_OBJECT

private slots:
    void theScaleIsTwo() {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        // The size is in points: 2560 x 1440 pixels divided by 2.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 720));
    }

    void trackBoardAndPhotoOfARace() {
        testing::TempDir dir;
        testing::WriteHorseFile(dir, testing::MixedHorses(14));
        testing::FakePorts fakes;
        ClockRandom random(777);
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, ports);
        // Set back to the same seed once the window is built, so the race is drawn from the start
        // of the sequence however many draws were used up before.
        random = ClockRandom(777);
        state.HumanPlayers = 2;
        state.PlayerNames[1] = "Ann";
        state.PlayerNames[2] = "Bob";
        state.PlayerCash[1] = state.PlayerCash[2] = 1000;
        state.View.NextRaceEnabled = true;
        KeepSettings settings;
        NoBetting card;
        NextRace(state, ports, settings, card);
        QVERIFY(state.View.Timer1Enabled);
        StartSequenceTick(state, ports.sound);
        StartSequenceTick(state, ports.sound);
        NoScreens screens;
        while (state.FrameNo < 120) QVERIFY(!PlaybackTick(state, ports, screens));
        // The playback ticks changed the state without touching the window, so it is brought up to
        // date before it is shown and grabbed.
        window.Refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The window keeps its size in points and is drawn with twice the pixels.
        const QImage shot = window.grab().toImage();
        SaveShot(shot, "race_mid_2x.png");
        QCOMPARE(shot.size(), window.size() * 2);
        QWidget* track = window.centralWidget();
        // The shot covers the whole window while the runners' places count from the track's
        // corner, so this offset is added to them.
        const QPoint origin = track->mapTo(&window, QPoint(0, 0));
        int drawn = 0;
        for (int i = 0; i < state.FieldSize; ++i) {
            const TrackImage& image = state.View.Image2[i];
            // Hidden runners and those partly off the track are passed over, as their 32-point
            // square would take in pixels that aren't theirs.
            if (!image.Visible || image.Left < 0 || image.Left + 32 > track->width()) continue;
            const QRect at(origin + QPoint(image.Left, image.Top), QSize(32, 32));
            QVERIFY2(DrawnInBlocks(shot, at), qPrintable(QString("runner %1 is blurred").arg(i + 1)));
            ++drawn;
        }
        // Keeps the loop from passing with next to nothing compared.
        QVERIFY(drawn >= 5);
        auto* board = window.findChild<QLabel*>("Image3");
        QVERIFY(board);
        const QRect boardAt(board->mapTo(&window, QPoint(0, 0)), board->size());
        QVERIFY(DrawnInBlocks(shot, boardAt));
        // The 0 is the background colour; with the alpha forced on it means black. Every other
        // pixel must be one of the board picture's own colours.
        QCOMPARE(BlendedPixels(shot, boardAt, Colours(Rorod::BoardPicture().toImage()), 0), 0);
        // Every label of the board still shows its whole text.
        for (QLabel* label : track->findChildren<QLabel*>()) {
            // Wrapped labels are left out, since their text may rightly be longer than one line's
            // width.
            if (label->text().isEmpty() || !label->isVisible() || label->wordWrap()) continue;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName() + ": " + label->text()));
            QVERIFY2(track->rect().contains(label->geometry()), qPrintable(label->objectName()));
        }

        // The tick in the condition does the work, so the body is empty. The race must have run to
        // its end before the photo is built from the state.
        while (!PlaybackTick(state, ports, screens)) {
        }
        Photo photo(state);
        photo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&photo));
        const QImage picture = photo.grab().toImage();
        SaveShot(picture, "photo_2x.png");
        int shown = 0;
        for (auto* image : photo.findChildren<QLabel*>(QRegularExpression("^Image1\\("))) {
            if (!image->isVisible()) continue;
            // The stragglers stand partly or wholly left of the window.
            const QRect at = QRect(image->mapTo(&photo, QPoint(0, 0)), image->size()).intersected(photo.rect());
            // A picture wholly outside the window leaves nothing to compare; the part inside was
            // cut out above so that no pixel beyond the shot is read.
            if (at.isEmpty()) continue;
            QVERIFY2(DrawnInBlocks(picture, at), qPrintable(image->objectName()));
            QCOMPARE(image->pixmap().devicePixelRatio(), 2.0);
            ++shown;
        }
        QVERIFY(shown >= 1);
    }

    void entriesPictures() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        state.AppDir = dir.path();
        state.FieldSize = 8;
        state.HumanPlayers = 1;
        state.RaceId = "RACE00012";
        state.EnteredHorseNo = "000";
        for (int seat = 1; seat <= 4; ++seat) {
            state.PlayerNames[seat] = "Seat";
            state.PlayerCash[seat] = 10000;
        }
        for (int i = 0; i < state.FieldSize; ++i) {
            state.RaceField[i] = testing::MakeHorse(i + 1, "Horse " + std::to_string(i + 1));
            // Gives runner i its own picture number, 3 * i, at slot i * 10: runner 2 has picture 6
            // in slot 20. The loop below looks up the same number to know which colours to expect.
            state.View.Image1Art[i * 10] = 3 * i;
        }
        Entries window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        SaveShot(shot, "entries_2x.png");
        QCOMPARE(shot.size(), window.size() * 2);
        for (int i = 0; i < state.FieldSize; ++i) {
            auto* image = window.findChild<QLabel*>(QString("Image1(%1)").arg(i));
            QVERIFY(image);
            const QRect at(image->mapTo(&window, QPoint(0, 0)), image->size());
            // The background is sampled at the label's top left pixel, so the check holds without
            // knowing the window's colour.
            const QRgb background = shot.pixel(at.left() * 2, at.top() * 2);
            const QSet<QRgb> art = Colours(Rorod::ArtPicture(3 * i).toImage());
            QCOMPARE(BlendedPixels(shot, at, art, background), 0);
            // The picture carries the screen's pixels, not a stretched copy.
            QCOMPARE(image->pixmap().size(), image->size() * 2);
        }
    }
};

int main(int argc, char** argv) {
    // A 2560 x 1440 screen at twice the scale, as on a common high-density
    // laptop: 1280 x 720 points, room for every window of the game.
    QTemporaryDir screens;
    // The temporary folder removes itself at the end of main, so the settings file is there for as
    // long as the application runs.
    const QString config = screens.filePath("screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "Desk", "x": 0, "y": 0, "width": 2560, "height": 1440,
                                "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    // Closing writes out what is still buffered, so the file is complete before Qt reads it.
    file.close();
    // Both variables must be set before QApplication is built, which reads them as it starts; that
    // is why this test has its own main.
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    SharpAt2xTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sharp_at_2x_test.moc"
