#include "ui/platform/fit_screen.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "ui/platform/look.h"

namespace verdano {
namespace {

constexpr const char* kContent = "FitToScreenContent";

class FitOnShow final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && !qobject_cast<QMessageBox*>(dialog)) FitToScreen(dialog);
        }
        return false;
    }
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
    const QSize whole = window->size();
    if (whole.width() <= room.width() && whole.height() <= room.height()) return false;

    auto* content = new QWidget(window);
    content->setObjectName(kContent);
    content->setFixedSize(whole);
    content->setAutoFillBackground(true);
    // The controls move in as they stand, in their order, so the Tab order holds.
    const QList<QWidget*> controls = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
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
    const QSize fitted(std::min(whole.width(), room.width()), std::min(whole.height(), room.height()));
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->setFixedSize(fitted);
    scroll->setGeometry(0, 0, fitted.width(), fitted.height());
    scroll->show();
    window->move(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2);
    QPointer<QScrollArea> guard(scroll);
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [guard, content](QWidget*, QWidget* now) {
        if (!guard || !now || !content->isAncestorOf(now)) return;
        guard->ensureWidgetVisible(now, 24, 24);
        // A list taller or wider than the view shows from its start.
        const QPoint at = now->mapTo(content, QPoint(0, 0));
        if (now->width() > guard->viewport()->width()) guard->horizontalScrollBar()->setValue(at.x());
        if (now->height() > guard->viewport()->height()) guard->verticalScrollBar()->setValue(at.y());
    });
    return true;
}

}  // namespace verdano
