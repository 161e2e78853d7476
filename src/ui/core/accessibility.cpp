#include "ui/core/accessibility.h"
#include "ui/platform/fit_screen.h"
#include "ui/platform/look.h"
#include "ui/platform/scaled_accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "ui/core/late_keys.h"
#include "ui/core/line_edit_accessible.h"

namespace verdano {

namespace {

constexpr const char* kPressRole = "verdanoPressRole";
constexpr const char* kDecorative = "verdanoDecorative";
constexpr const char* kAnnouncer = "Announcer";

// A label the player can click: its name, its role and a press. With no
// role given it reads as a picture while it shows one, else as text.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role), role_(role) {}

    QAccessible::Role role() const override {
        if (role_ != QAccessible::NoRole) return role_;
        auto* label = qobject_cast<QLabel*>(widget());
        return label && label->text().isEmpty() && !label->pixmap().isNull() ? QAccessible::Graphic
                                                                             : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            if (auto* label = qobject_cast<QLabel*>(widget())) text = label->text().trimmed();
        return text;
    }

    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !widget()->isEnabled()) return;
        // As a button does it: the click comes from the event loop, so a
        // window it opens does not run inside the screen reader's call.
        QPointer<QWidget> target = widget();
        QTimer::singleShot(0, target, [target] {
            const QPointF centre = QRectF(target->rect()).center();
            const QPointF global = target->mapToGlobal(centre);
            QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
            if (!target) return;
            QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(target, &release);
        });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAccessible::Role role_;
};

// A decoration: present but not shown to a screen reader.
class DecorativeAccessible : public QAccessibleWidget {
public:
    explicit DecorativeAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// What the window announces: a notification whose name is the news.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
};

// Return on a focused button presses it, in every window, as Space does.
class ReturnPressesButtons : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // Push buttons only: Return on a radio or check box keeps going to the default button.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
        if (key->isAutoRepeat()) return true;
        button->click();
        return true;
    }
};

// The game's own interface of a widget, or null where the toolkit's serves.
QAccessibleInterface* OwnInterface(QWidget* widget) {
    const QVariant role = widget->property(kPressRole);
    if (role.isValid()) return new PressableAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
    // Every clickable label of the game can be pressed from a screen reader.
    if (widget->inherits("verdano::ClickableLabel")) return new PressableAccessible(widget, QAccessible::NoRole);
    if (widget->property(kDecorative).toBool()) return new DecorativeAccessible(widget);
    if (widget->objectName() == QLatin1String(kAnnouncer)) return new AnnouncerAccessible(widget);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return NewLineEditAccessible(box);
    return nullptr;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || MakingToolkitInterface(widget)) return nullptr;
    QAccessibleInterface* own = OwnInterface(widget);
    if (!ScreenScaled()) return own;
    // Larger than its pixels, every control tells the bus where it stands
    // in the screen's own pixels.
    return own ? NewScaledAccessible(own) : NewScaledToolkitAccessible(widget);
}

}  // namespace

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    static QObject* filter = nullptr;
    if (!filter && qApp) {
        filter = new ReturnPressesButtons(qApp);
        qApp->installEventFilter(filter);
        InstallLateKeyFilter(qApp);
        InstallFocusRing();  // every window's focused control shows a ring
        InstallFitToScreen();  // and a window larger than the screen scrolls
    }
}

void MarkSpacerLines(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // A rule of dashes only spaces the lines too.
        const QString shown = item->text().trimmed();
        if (shown.isEmpty() || shown.count(QLatin1Char('-')) == shown.size()) item->setFlags(Qt::NoItemFlags);
    }
}

void SetAccessibleNameIfNew(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

void SetAccessibleDescriptionIfNew(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

namespace {

// Where a window's news is shown: a reader tells a notification inside a
// dialog with the whole dialog before it, so a dialog's news goes to the
// main window it stands over, and the news stays one line.
QWidget* NewsHolder(const QWidget* window) {
    QWidget* holder = window ? window->window() : nullptr;
    while (holder && qobject_cast<QDialog*>(holder) && holder->parentWidget()) holder = holder->parentWidget()->window();
    return holder;
}

}  // namespace

void Announce(QWidget* shownIn, const QString& text) {
    QWidget* window = NewsHolder(shownIn);
    if (!window) return;
    InstallFactory();
    // A new notification each time: a reader that sees the same object shown
    // twice takes the second for a repeat and says nothing. The old one goes
    // once the reader has had time to speak it.
    for (QWidget* old : window->findChildren<QWidget*>(kAnnouncer, Qt::FindDirectChildrenOnly)) {
        old->setObjectName(QString());
        QTimer::singleShot(30000, old, &QObject::deleteLater);
    }
    auto* announcer = new QWidget(window);
    announcer->setObjectName(kAnnouncer);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setGeometry(0, 0, 1, 1);
    announcer->setAccessibleName(text);
    announcer->setProperty("verdanoAnnounced", text);
    if (window->isVisible()) announcer->show();
}

QString LastAnnouncement(const QWidget* shownIn) {
    const QWidget* window = NewsHolder(shownIn);
    auto* announcer = window ? window->findChild<QWidget*>(kAnnouncer, Qt::FindDirectChildrenOnly) : nullptr;
    return announcer ? announcer->property("verdanoAnnounced").toString() : QString();
}

void AddShortcut(QAbstractButton* button, const QKeySequence& keys) {
    auto* shortcut = new QShortcut(keys, button->window());
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled()) button->click();
    });
}


void SetPressable(QWidget* widget, QAccessible::Role role, const QString& name) {
    InstallFactory();
    widget->setProperty(kPressRole, static_cast<int>(role));
    widget->setProperty("clickable", true);
    if (!name.isEmpty()) widget->setAccessibleName(name);
}

void SetDecorative(QWidget* widget) {
    InstallFactory();
    widget->setProperty(kDecorative, true);
}

}  // namespace verdano
