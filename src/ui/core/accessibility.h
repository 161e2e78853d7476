// What screen readers are told about the game's own controls: a picture or
// label that answers a click is offered with a press action, and a purely
// decorative picture is kept off the accessibility bus.
#pragma once

#include <QAccessible>
#include <QString>

class QAbstractButton;
class QKeySequence;
class QListWidget;
class QWidget;

namespace verdano {

// Marks a picture or label that answers a click. A screen reader reads it
// by its accessible name (or its text) in the role given, and its press
// action clicks it as the mouse would. Call right after making the widget.
void SetPressable(QWidget* widget, QAccessible::Role role, const QString& name = {});

// Keeps a picture that only decorates off the bus.
void SetDecorative(QWidget* widget);

// Makes the game's own controls known to the accessibility bus (at a Size
// above 100%, every control's place in the screen's own pixels), and lets
// Return press a focused button as Space does; the functions above and
// every ClickableLabel call it.
void InstallFactory();

// The blank lines and rules of dashes a list shows for spacing are not items: the keys pass
// over them and a screen reader never lands on one. Call after filling.
void MarkSpacerLines(QListWidget* list);

// Sets a control's accessible name or description only when it changes: a
// screen reader is told of every setting, and a window that renders often
// would flood it.
void SetAccessibleNameIfNew(QWidget* widget, const QString& name);
void SetAccessibleDescriptionIfNew(QWidget* widget, const QString& description);

// Tells a screen reader what just changed in the window (a pool, a bet, a
// call of the race) without moving the focus: a notification the reader
// speaks as it appears. Nothing is drawn.
void Announce(QWidget* window, const QString& text);

// A standard shortcut (Ctrl+P for Print) that presses the button while
// it shows; the button's caption stays as it is.
void AddShortcut(QAbstractButton* button, const QKeySequence& keys);

// The last text announced in the window, for the tests.
QString LastAnnouncement(const QWidget* window);

}  // namespace verdano
