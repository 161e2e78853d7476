// The screen-reader walker the window tests share: it finds an unnamed
// picture and a clickable label without an action, and passes a window
// whose every control can be read.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "support/accessibility.h"

using namespace verdano::testing;

// Builds one dialog holding a button, a picture, a clickable label, an empty label and a hidden
// picture, and runs AccessibilityProblems over it twice. The first pass must report two of them;
// the second comes after both have been mended and must report none. ShowForScreenReader has to
// succeed before either pass, and AccessibleName then looks up single controls by object name.
class AccessibilityWalkerTest : public QObject {
    Q_OBJECT
private slots:
    void findsWhatAScreenReaderCannotRead() {
        QDialog window;
        window.setWindowTitle("Sample");
        auto* button = new QPushButton("&OK", &window);
        button->setObjectName("Command1");
        auto* picture = new QLabel(&window);
        picture->setObjectName("Image1");
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        picture->setPixmap(pixmap);
        picture->move(0, 40);
        auto* clickable = new QLabel("Runner", &window);
        clickable->setObjectName("Label1");
        // The pointing-hand cursor marks this label as clickable; taking it away further down is
        // enough to clear its problem.
        clickable->setCursor(Qt::PointingHandCursor);
        clickable->move(0, 80);
        auto* empty = new QLabel(&window);  // shows nothing yet: nothing to read
        empty->move(0, 100);
        auto* hidden = new QLabel(&window);
        hidden->setPixmap(pixmap);
        hidden->hide();
        QVERIFY(ShowForScreenReader(&window));

        QStringList problems = AccessibilityProblems(&window);
        // QCOMPARE leaves the test on a mismatch, so the two indexed reads below never run on a
        // shorter list.
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems[0].startsWith("Image1") && problems[0].endsWith("no name"), qPrintable(problems[0]));
        QVERIFY2(problems[1].startsWith("Label1") && problems[1].endsWith("no action"), qPrintable(problems[1]));

        picture->setAccessibleName("Red square");
        clickable->unsetCursor();
        problems = AccessibilityProblems(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(AccessibleName(&window, "Image1"), QString("Red square"));
        QCOMPARE(AccessibleName(&window, "Command1"), QString("OK"));
    }
};

QTEST_MAIN(AccessibilityWalkerTest)
#include "accessibility_walker_test.moc"
