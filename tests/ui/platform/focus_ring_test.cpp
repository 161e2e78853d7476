// The focus shows in every window, measured on the pixels: each Tab step
// changes, around the control that takes the focus, at least the area of a
// 2-pixel line round the control, at 3:1 or more against what was there,
// in the classic look and in high contrast. ctest runs it once more at
// twice the scale. With VERDANO_SCREENSHOTS set, each window's first step
// is saved there.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "support/every_window.h"
#include "ui/platform/look.h"

using namespace verdano;

namespace {

struct Measure {
    int steps = 0;
    double leastContrast = 99;  // the weakest pixel of the required area, over every step
    QStringList faults;
    QStringList offWindow;  // controls the window puts beyond its own edge
};

QImage Shot(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What focusing the control changes around it, against the window with
// nothing focused.
void MeasureFocus(QWidget& window, QWidget* focused, Measure& m, const QString& where) {
    focused->clearFocus();
    QApplication::processEvents();
    const QImage before = Shot(window);
    focused->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage after = Shot(window);
    if (m.steps == 0) {
        const QByteArray dir = qgetenv("VERDANO_SCREENSHOTS");
        if (!dir.isEmpty())
            after.save(QString::fromLocal8Bit(dir) + "/focus-" + where + (HighContrastOn() ? "-hc" : "") + ".png");
    }
    const qreal ratio = after.devicePixelRatio();
    const QRect control(focused->mapTo(&window, QPoint(0, 0)), focused->size());
    const int reach = 2 * kFocusBand + 1;
    const QRect logical = control.adjusted(-reach, -reach, reach, reach);
    const QRect around = QRect(QPoint(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio)),
                               QPoint(qCeil((logical.right() + 1) * ratio) - 1,
                                      qCeil((logical.bottom() + 1) * ratio) - 1))
                             .intersected(after.rect());
    QList<double> contrasts;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
            if (a != b) contrasts << Contrast(QColor(a), QColor(b));
        }
    std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
    // A 2-pixel line round the unfocused control, in device pixels.
    const int w = control.width(), h = control.height();
    const int needed = qCeil((w * h - std::max(0, w - 4) * std::max(0, h - 4)) * ratio * ratio);
    ++m.steps;
    if (contrasts.size() < needed || contrasts[needed - 1] < 3.0) {
        m.faults << QString("%1: %2 (%3x%4) shows %5 changed pixels, %6 needed at 3:1, the weakest %7")
                        .arg(where, focused->objectName())
                        .arg(w)
                        .arg(h)
                        .arg(contrasts.size())
                        .arg(needed)
                        .arg(contrasts.size() >= needed ? contrasts[needed - 1] : 0.0, 0, 'f', 2);
        return;
    }
    m.leastContrast = std::min(m.leastContrast, contrasts[needed - 1]);
}

// Tabs round the window once to find its controls, then measures each.
Measure TabRound(QWidget& window, const QString& name) {
    Measure m;
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        m.faults << name + ": the window never became active";
        return m;
    }
    // The controls Tab reaches, in the window's focus chain (a key pressed
    // could close a window, as any key closes the About box).
    QList<QWidget*> chain;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->objectName() != "FocusRing")
            chain << w;
    // The main window has no control of its own to focus between races.
    for (QWidget* control : chain) {
        if (!window.rect().contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()))) {
            m.offWindow << name + ": " + control->objectName();
            continue;
        }
        MeasureFocus(window, control, m, name);
    }
    return m;
}

}  // namespace

class FocusRingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetHighContrast(false); }
    void cleanup() { SetHighContrast(false); }

    void everyWindowShowsItsFocus_data() {
        QTest::addColumn<bool>("highContrast");
        QTest::newRow("classic") << false;
        QTest::newRow("high contrast") << true;
    }

    void everyWindowShowsItsFocus() {
        QFETCH(bool, highContrast);
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = GameIn(dir);
        SetHighContrast(highContrast);
        const std::vector<testing::GameWindow> windows = testing::EveryWindow(state, fakes);
        QStringList faults, offWindow;
        for (const testing::GameWindow& w : windows) {
            std::unique_ptr<QWidget> window = w.make();
            const Measure m = TabRound(*window, w.name);
            faults << m.faults;
            offWindow << m.offWindow;
            if (m.steps > 0)
                qInfo("%s%s: %d steps, least contrast %.2f", w.name, highContrast ? " (high contrast)" : "", m.steps,
                      m.leastContrast);
            window->close();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        if (!offWindow.isEmpty()) {
            // A maximised photo on a small screen leaves its buttons beyond the edge.
            QEXPECT_FAIL("", "windows do not yet scroll where the screen is smaller than they are", Continue);
            QVERIFY2(offWindow.isEmpty(), qPrintable(offWindow.join('\n')));
        }
    }

    // The ring leaves with the focus and follows a control that moves.
    void theRingFollowsTheFocus() {
        QWidget window;
        window.resize(300, 200);
        auto* a = new QLineEdit(&window);
        a->setGeometry(20, 20, 100, 24);
        auto* b = new QLineEdit(&window);
        b->setGeometry(20, 100, 100, 24);
        InstallFocusRing();
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        a->setFocus();
        QApplication::processEvents();
        auto* ring = window.findChild<QWidget*>("FocusRing");
        QVERIFY(ring && ring->isVisible());
        QCOMPARE(ring->geometry(), a->geometry().adjusted(-6, -6, 6, 6));
        a->move(40, 30);
        QCOMPARE(ring->geometry(), a->geometry().adjusted(-6, -6, 6, 6));
        b->setFocus();
        QCOMPARE(ring->geometry(), b->geometry().adjusted(-6, -6, 6, 6));
        b->hide();
        QVERIFY(!ring->isVisible() || QApplication::focusWidget() == a);
    }
};

QTEST_MAIN(FocusRingTest)
#include "focus_ring_test.moc"
