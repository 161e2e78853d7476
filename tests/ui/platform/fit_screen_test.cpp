// Settings > Size at 200% on a 1024 by 768 screen: every window that grows
// past the screen scrolls, fits the screen, and brings each control that
// takes the focus into view, so the Start Race row is never out of reach.
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QtTest>

#include "support/every_window.h"
#include "ui/core/accessibility.h"
#include "ui/platform/fit_screen.h"
#include "ui/platform/look.h"

using namespace verdano;

class FitScreenTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowFitsOrScrolls() {
        QCOMPARE(SizeInEffect(), 200);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.width() <= 512, "the test's screen is 1024 by 768 at twice the scale");
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = testing::GameIn(dir);
        InstallFactory();
        QStringList faults;
        int scrolled = 0;
        for (const testing::GameWindow& w : testing::EveryWindow(state, fakes)) {
            const QString name = w.name;
            std::unique_ptr<QWidget> window = w.make();
            window->show();
            QApplication::processEvents();
            auto* scroll = window->findChild<QScrollArea*>("FitToScreen");
            if (window->width() > area.width() || window->height() > area.height())
                faults << name + QString(": %1 by %2 on a screen of %3 by %4")
                                     .arg(window->width()).arg(window->height()).arg(area.width()).arg(area.height());
            if (!scroll) {
                window->close();
                continue;
            }
            ++scrolled;
            // Each control the keyboard reaches comes into view when it has the focus.
            QWidget* first = nullptr;
            for (QWidget* c = window->nextInFocusChain(); c && c != first; c = c->nextInFocusChain()) {
                if (!first) first = c;
                if (!scroll->widget()->isAncestorOf(c) || !c->isVisible() || !(c->focusPolicy() & Qt::TabFocus)) continue;
                c->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                // In view: the whole control where the view can hold it, else
                // its top left corner, where a list or a chart starts.
                QWidget* view = scroll->viewport();
                const QRect shown(view->mapFromGlobal(c->mapToGlobal(QPoint(0, 0))), c->size());
                const bool fits = c->width() <= view->width() && c->height() <= view->height();
                if (fits ? !view->rect().contains(shown) : !view->rect().contains(shown.topLeft()))
                    faults << name + ": " + c->objectName() + " is out of view with the focus";
            }
            window->close();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(scrolled >= 1);  // the entries window at least
    }
};

int main(int argc, char** argv) {
    // As the game starts: the stored size becomes Qt's scale factor before
    // the application is made.
    {
        QSettings store(QStringLiteral("verdano"), QStringLiteral("verdano"));
        store.setValue(kSizeKey, 200);
        store.sync();
    }
    ApplySizeBeforeStart();
    QApplication app(argc, argv);
    FitScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fit_screen_test.moc"
