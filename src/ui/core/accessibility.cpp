#include "ui/core/accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace verdano {

namespace {

constexpr const char* kPressRole = "verdanoPressRole";
constexpr const char* kDecorative = "verdanoDecorative";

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

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kPressRole);
    if (role.isValid()) return new PressableAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
    // Every clickable label of the game can be pressed from a screen reader.
    if (widget->inherits("verdano::ClickableLabel")) return new PressableAccessible(widget, QAccessible::NoRole);
    if (widget->property(kDecorative).toBool()) return new DecorativeAccessible(widget);
    return nullptr;
}

}  // namespace

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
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
