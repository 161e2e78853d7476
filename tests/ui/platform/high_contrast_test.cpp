// High contrast on the pixels: every text the game shows, in every window,
// stands at 7:1 or more against the background it is drawn on; turned off,
// the windows are the same pixels as before. With VERDANO_SCREENSHOTS set,
// each window in high contrast is saved there.
#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QtTest>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>

#include "support/every_window.h"
#include "ui/platform/look.h"

using namespace verdano;

namespace {

// In the part of the shot a control covers: the commonest colour is its
// background, the colour farthest from it its text.
double TextContrast(const QImage& shot, QRect logical) {
    const qreal ratio = shot.devicePixelRatio();
    const QRect r = QRect(QPointF(logical.topLeft()) .toPoint() * ratio, logical.size() * ratio).intersected(shot.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    double best = 1;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
    return best;
}

}  // namespace

class HighContrastTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetHighContrast(false); }

    // The Statistics charts tell their series apart by more than colour:
    // each set of bars its own fill, each line its own dash.
    void theChartsDoNotLeanOnColourAlone() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = testing::GameIn(dir);
        SetHighContrast(true);
        Statistics window(state, fakes.ports);
        int bars = 0, lines = 0;
        for (QChartView* view : window.findChildren<QChartView*>()) {
            QSet<int> fills, dashes;
            for (QAbstractSeries* series : view->chart()->series()) {
                if (auto* barSeries = qobject_cast<QBarSeries*>(series))
                    for (QBarSet* set : barSeries->barSets()) {
                        fills.insert(set->brush().style());
                        ++bars;
                    }
                if (auto* line = qobject_cast<QLineSeries*>(series)) {
                    dashes.insert(line->pen().style());
                    ++lines;
                }
            }
            int sets = 0, lineCount = 0;
            for (QAbstractSeries* series : view->chart()->series()) {
                if (auto* barSeries = qobject_cast<QBarSeries*>(series)) sets += barSeries->count();
                if (qobject_cast<QLineSeries*>(series)) ++lineCount;
            }
            QCOMPARE(fills.size(), sets);
            QCOMPARE(dashes.size(), lineCount);
        }
        QVERIFY(bars >= 2 && lines >= 2);
    }

    // The owner's own horse in the entries: its colour, and in high contrast a
    // line under its name too.
    void theOwnersHorseIsMarkedByMoreThanColour() {
        for (bool on : {false, true}) {
            testing::TempDir dir;
            testing::FakePorts fakes;
            MeetingState state = testing::GameIn(dir);
            state.EnteredHorseNo = state.RaceField[11].Number;  // the owner's horse runs last
            SetHighContrast(on);
            Entries window(state, fakes.ports);
            int owned = 0, underlined = 0;
            for (int i = 0; i < state.FieldSize; ++i) {
                auto* caption = window.findChild<QLabel*>(QString("Label1(%1)").arg(i));
                QVERIFY(caption);
                owned += window.Presenter().View().Rows[i].OwnedHorse;
                underlined += caption->font().underline();
            }
            QVERIFY(owned >= 1);
            QCOMPARE(underlined, on ? owned : 0);
        }
    }

    void everyTextStandsAtSevenToOne() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = testing::GameIn(dir);
        state.View.DistanceText = "1 Mile";
        SetHighContrast(true);
        QStringList faults;
        for (const testing::GameWindow& w : testing::EveryWindow(state, fakes)) {
            std::unique_ptr<QWidget> window = w.make();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QByteArray shots = qgetenv("VERDANO_SCREENSHOTS");
            if (!shots.isEmpty()) shot.save(QString::fromLocal8Bit(shots) + "/contrast-" + w.name + ".png");
            double least = 21;
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (!control->isVisibleTo(window.get()) || control->objectName() == "FocusRing") continue;
                QString text;
                if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
                else if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
                if (text.trimmed().isEmpty()) continue;
                const QRect area(control->mapTo(window.get(), QPoint(0, 0)), control->size());
                if (!window->rect().contains(area)) continue;  // beyond the window's edge: not shown
                const double contrast = TextContrast(shot, area);
                least = std::min(least, contrast);
                if (contrast < 7.0)
                    faults << QString("%1: %2 \"%3\" at %4:1").arg(w.name, control->objectName(), text.left(30))
                                  .arg(contrast, 0, 'f', 2);
            }
            qInfo("%s: least text contrast %.2f", w.name, least);
            window->close();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Off again, every window is the same pixels as the classic look.
    void offGivesBackTheClassicLook() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = testing::GameIn(dir);
        for (const testing::GameWindow& w : testing::EveryWindow(state, fakes)) {
            std::unique_ptr<QWidget> window = w.make();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            if (QWidget* focus = window->focusWidget()) focus->clearFocus();
            const QImage classic = window->grab().toImage();
            SetHighContrast(true);
            QApplication::processEvents();
            QVERIFY2(window->grab().toImage() != classic, w.name);
            SetHighContrast(false);
            QApplication::processEvents();
            QVERIFY2(window->grab().toImage() == classic, w.name);
            window->close();
        }
    }
};

QTEST_MAIN(HighContrastTest)
#include "high_contrast_test.moc"
