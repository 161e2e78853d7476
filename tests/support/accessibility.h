// What a screen reader finds in a window: walks the window's accessibility
// tree (QAccessible) and lists every visible control that has no name, and
// every control that answers a click but offers no action.
//
//   QVERIFY(ShowForScreenReader(window));
//   const QStringList problems = verdano::testing::AccessibilityProblems(window);
//   QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QMetaEnum>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace verdano::testing {

// Shows the window (a dialog without running it) and waits until it is on
// screen, so its controls report their real visibility.
inline bool ShowForScreenReader(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

namespace detail {

inline QString Describe(QAccessibleInterface* iface) {
    QObject* object = iface->object();
    QString name = object ? object->objectName() : QString();
    if (name.isEmpty() && object) name = object->metaObject()->className();
    if (name.isEmpty()) name = "(item)";
    const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role());
    return QString("%1 [%2]").arg(name, role ? role : "?");
}

// Roles that hold nothing of their own to read: containers, and the parts
// a control reads for itself.
inline bool NeedsNoName(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Client:
        case QAccessible::Pane:
        case QAccessible::LayeredPane:  // a stack of pages: each page is read
        case QAccessible::Splitter:
        case QAccessible::Grouping:
        case QAccessible::Separator:
        case QAccessible::Border:
        case QAccessible::Whitespace:
        case QAccessible::ScrollBar:
        case QAccessible::Indicator:
        case QAccessible::Grip:
        case QAccessible::ToolBar:
        case QAccessible::MenuBar:
        case QAccessible::PopupMenu:
        case QAccessible::StatusBar:
        case QAccessible::ListItem:  // a list line reads as its text; blank lines are spacing
        case QAccessible::Cell:
        case QAccessible::Row:
        case QAccessible::Column:
        case QAccessible::RowHeader:
        case QAccessible::ColumnHeader:
        case QAccessible::NoRole:
            return true;
        default:
            return false;
    }
}

// A control the player can click: an enabled button, or a picture or label
// that answers the mouse (the game's clickable labels, or a pointing-hand
// cursor).
inline bool AnswersClicks(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isEnabled()) return false;
    if (qobject_cast<QAbstractButton*>(widget)) return true;
    if (QString(widget->metaObject()->className()).contains("Clickable")) return true;
    if (widget->property("clickable").toBool()) return true;
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

inline void Walk(QAccessibleInterface* iface, int depth, QStringList& problems) {
    if (!iface || !iface->isValid() || depth > 64) return;
    QObject* object = iface->object();
    if (auto* widget = qobject_cast<QWidget*>(object); widget && !widget->isVisible()) return;
    if (iface->state().invisible) return;

    const QAccessible::Role role = iface->role();
    const QString name = iface->text(QAccessible::Name).trimmed();
    // A label that shows nothing at the moment has nothing to read.
    const bool blankText = role == QAccessible::StaticText && qobject_cast<QLabel*>(object) &&
                           qobject_cast<QLabel*>(object)->text().trimmed().isEmpty();
    if (name.isEmpty() && !NeedsNoName(role) && !blankText)
        problems << Describe(iface) + ": no name";
    // A blank spacing line of a list is not an item to land on.
    if (role == QAccessible::ListItem && name.isEmpty() && (iface->state().selectable || iface->state().focusable))
        problems << Describe(iface) + ": a blank line read as an item";
    const bool clickable = object && qobject_cast<QWidget*>(object) && AnswersClicks(object);
    if (clickable) {
        QAccessibleActionInterface* actions = iface->actionInterface();
        if (!actions || actions->actionNames().isEmpty())
            problems << Describe(iface) + ": answers a click but has no action";
    }
    for (int i = 0; i < iface->childCount(); ++i) Walk(iface->child(i), depth + 1, problems);
}

// Two controls of one window with the same access key: the key then only
// moves the focus between them.
inline void SharedAccessKeys(QWidget* window, QStringList& problems) {
    QMap<QChar, QString> owners;
    auto take = [&](const QString& text, const QString& who) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&')) continue;
            if (text[i + 1] == QLatin1Char('&')) { ++i; continue; }
            const QChar key = text[i + 1].toLower();
            if (owners.contains(key)) problems << QString("%1 and %2 share Alt+%3").arg(owners[key], who, key);
            else owners.insert(key, who);
            return;
        }
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window)) take(b->text(), b->objectName());
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(window)) take(l->text(), l->objectName());
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions()) take(a->text(), a->objectName());
}

}  // namespace detail

// One line per fault ("Image2(0) [Graphic]: no name"); empty when a screen
// reader can read and use every visible control of the window, and each
// access key of the window belongs to one control.
inline QStringList AccessibilityProblems(QWidget* window) {
    QStringList problems;
    detail::Walk(QAccessible::queryAccessibleInterface(window), 0, problems);
    detail::SharedAccessKeys(window, problems);
    return problems;
}

// The name a screen reader reads for the control with this object name.
inline QString AccessibleName(QWidget* window, const QString& objectName) {
    auto* widget = window->findChild<QWidget*>(objectName);
    if (!widget) return "(no control " + objectName + ")";
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Performs the control's first action (the press) as a screen reader would.
inline bool PressAccessibly(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface || !iface->actionInterface()) return false;
    const QStringList names = iface->actionInterface()->actionNames();
    if (names.isEmpty()) return false;
    iface->actionInterface()->doAction(names.first());
    return true;
}

}  // namespace verdano::testing
