// Keys a screen reader hands on late. Under a reader the Alt of Alt+R
// reaches the window after R has opened the Race menu; a menu closes on a
// lone Alt, so Next Race could never be chosen. The late Alt is dropped, and
// a new Alt, after the first is let go, still closes the menu.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QtTest>

#include "game/main_window.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

class LateKeysTest : public QObject {
    Q_OBJECT
private slots:
    void theChordsOwnAltComingLateLeavesTheMenuOpen() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWindow* handle = window.windowHandle();
        auto* race = window.findChild<QMenu*>("mnuRace");
        QVERIFY(race);

        QTest::keyPress(handle, Qt::Key_R, Qt::AltModifier);  // the menu opens at R
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(race));
        // The reader hands on the chord's Alt press, as a posted event.
        QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(race));
        QTest::keyRelease(handle, Qt::Key_R, Qt::AltModifier);  // R, then Alt, let go
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(race));

        // A new Alt, pressed in the open menu, closes it as ever.
        QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
        QTRY_VERIFY(!race->isVisible());
    }
};

QTEST_MAIN(LateKeysTest)
#include "late_keys_test.moc"
