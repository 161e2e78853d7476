/*
 * Makes windows too large for the screen scroll. A filter on the application passes dialogs and
 * main windows to FitToScreen as they are shown, and it measures them against the screen's free
 * area. A main window gets a scroll area around its central widget; a dialog's controls move into
 * a fixed-size content widget inside one. The window is then shrunk and centred, except for a
 * maximised dialog. Dialogs also get hooks that keep the scroll area at the window's size and the
 * focused control in view.
 */
#include "ui/platform/fit_screen.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "ui/platform/look.h"

namespace verdano {
namespace {

// The name doubles as the mark of a dialog already converted: FitToScreen finds this child on a
// later show and leaves the window alone.
constexpr const char* kContent = "FitToScreenContent";

class FitOnShow final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = qobject_cast<QWidget*>(watched);
            const bool fits = qobject_cast<QDialog*>(watched) || qobject_cast<QMainWindow*>(watched);
            // A message box is a QDialog too, so it has to be excluded explicitly; a dialog
            // embedded in another widget is not a window and is passed over.
            if (fits && window->isWindow() && !qobject_cast<QMessageBox*>(watched)) FitToScreen(window);
        }
        return false;
    }
};

// The scroll area fills its window whatever size the window is given.
class FollowSize final : public QObject {
public:
    // Owned by the scroll area, so the filter goes when the area goes and scroll_ cannot dangle.
    explicit FollowSize(QScrollArea* scroll) : QObject(scroll), scroll_(scroll) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == scroll_->parentWidget())
            scroll_->setGeometry(scroll_->parentWidget()->rect());
        return false;
    }

private:
    QScrollArea* scroll_;
};

}  // namespace

void InstallFitToScreen() {
    static QPointer<FitOnShow> filter;
    if (filter || !qApp) return;
    filter = new FitOnShow(qApp);
    qApp->installEventFilter(filter);
}

bool FitToScreen(QWidget* window) {
    if (!window || SizeInEffect() <= 100) return false;
    if (window->findChild<QWidget*>(kContent, Qt::FindDirectChildrenOnly)) return false;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QRect area = screen->availableGeometry();
    // Room for the title bar and the frame the desktop adds.
    const QSize room(area.width() - 16, area.height() - 48);
    // The window's own size, or further where a control stands past its edge
    // (a maximised window on a small screen).
    const QRect reach = window->childrenRect();
    // QRect's right() and bottom() name the last pixel inside, hence the 1: a control at x 700 and
    // 100 wide ends at 799 and needs a width of 800.
    const QSize whole = window->size().expandedTo(QSize(reach.right() + 1, reach.bottom() + 1));
    const bool maximised = window->windowState() & Qt::WindowMaximized;
    const bool past = whole.width() > window->width() || whole.height() > window->height();
    if (!past && whole.width() <= room.width() && whole.height() <= room.height()) return false;

    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        // The main window keeps its menus; the track and the board scroll.
        QWidget* central = main->centralWidget();
        // A central widget that is already a scroll area was wrapped on an earlier show or scrolls
        // by itself, so it is not wrapped again.
        if (!central || qobject_cast<QScrollArea*>(central)) return false;
        const QSize inside = central->size();
        auto* scroll = new QScrollArea;
        scroll->setObjectName("FitToScreen");
        scroll->setFrameShape(QFrame::NoFrame);
        main->takeCentralWidget();
        central->setFixedSize(inside);
        scroll->setWidget(central);
        main->setCentralWidget(scroll);
        // On a free area of 1280 by 720 the room is 1264 by 672, so a window of 1400 by 900
        // shrinks to that and stands 8 pixels in and 24 down.
        const QSize fitted(std::min(whole.width(), room.width()), std::min(whole.height(), room.height()));
        main->setMinimumSize(0, 0);
        main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        main->setFixedSize(fitted);
        main->move(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2);
        return true;
    }
    auto* content = new QWidget(window);
    content->setObjectName(kContent);
    content->setFixedSize(whole);
    content->setAutoFillBackground(true);
    // The controls move in as they stand, in their order, so the Tab order holds.
    const QList<QWidget*> controls = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // setParent() hides a control and moves it to the corner, so its state and place are read
    // first and put back afterwards. isHidden() reads the control's own flag, so one hidden on
    // purpose stays hidden. The content widget is in the list too and must not become its own
    // parent.
    for (QWidget* control : controls) {
        if (control == content) continue;
        const bool shown = !control->isHidden();
        const QRect place = control->geometry();
        control->setParent(content);
        control->setGeometry(place);
        if (shown) control->show();
    }
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName("FitToScreen");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    if (!maximised) {
        const QSize fitted(std::min(whole.width(), room.width()), std::min(whole.height(), room.height()));
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->setFixedSize(fitted);
        window->move(area.x() + (area.width() - fitted.width()) / 2,
                     area.y() + (area.height() - fitted.height()) / 2);
    }
    scroll->setGeometry(window->rect());
    window->installEventFilter(new FollowSize(scroll));
    scroll->show();
    QPointer<QScrollArea> guard(scroll);
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [guard, content](QWidget*, QWidget* now) {
        if (!guard || !now || !content->isAncestorOf(now)) return;
        guard->ensureWidgetVisible(now, 24, 24);
        // A list taller or wider than the view shows from its start.
        const QPoint at = now->mapTo(content, QPoint(0, 0));
        // A list 900 high at y 100 in a view 672 high sets the bar to 100, or to the bar's maximum
        // if that is less.
        if (now->width() > guard->viewport()->width()) guard->horizontalScrollBar()->setValue(at.x());
        if (now->height() > guard->viewport()->height()) guard->verticalScrollBar()->setValue(at.y());
    });
    return true;
}

}  // namespace verdano
