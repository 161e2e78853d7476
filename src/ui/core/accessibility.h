// What screen readers are told about the game's own controls: a picture or
// label that answers a click is offered with a press action, and a purely
// decorative picture is kept off the accessibility bus.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace verdano {

// Marks a picture or label that answers a click. A screen reader reads it
// by its accessible name (or its text) in the role given, and its press
// action clicks it as the mouse would. Call right after making the widget.
void SetPressable(QWidget* widget, QAccessible::Role role, const QString& name = {});

// Keeps a picture that only decorates off the bus.
void SetDecorative(QWidget* widget);

// Makes the game's own controls known to the accessibility bus; the
// functions above and every ClickableLabel call it.
void InstallFactory();

}  // namespace verdano
