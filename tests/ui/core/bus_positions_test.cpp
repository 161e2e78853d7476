// Where the accessibility bus says a window stands, at twice the scale: the
// bridge reports each interface's rect() as it is, so a magnifier that
// follows the focus looks where the rect says. The rect must be the
// window's place on the screen, in the screen's own pixels.
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "ui/core/accessibility.h"

class BusPositionsTest : public QObject {
    Q_OBJECT
private slots:
    void theBusGivesThePlaceOnTheScreen() {
        QVERIFY(qFuzzyCompare(qApp->devicePixelRatio(), 2.0));
        verdano::InstallFactory();
        QWidget window;
        window.setGeometry(16, 43, 300, 200);
        auto* button = new QPushButton("OK", &window);
        button->setGeometry(10, 20, 80, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qreal ratio = window.devicePixelRatio();
        const QRect onScreen(window.geometry().topLeft() * ratio, window.geometry().size() * ratio);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(iface);
        const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)) * ratio, button->size() * ratio);
        QEXPECT_FAIL("", "the rect is in device-independent pixels, half the screen's at this scale; not mended yet", Abort);
        QCOMPARE(iface->rect(), buttonOnScreen);
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->rect(), onScreen);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    BusPositionsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "bus_positions_test.moc"
