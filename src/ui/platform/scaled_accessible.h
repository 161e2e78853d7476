// Where a screen reader is told each control stands when the game shows
// larger than its pixels (Settings > Size above 100%). The toolkit tells the
// accessibility bus its own unscaled positions, half the real ones at 200%,
// so a magnifier or a mouse review that follows the focus would look in the
// wrong place; every interface is then wrapped in one that reads as the
// toolkit's own but gives its places and sizes in the screen's pixels.
#pragma once

#include <QPoint>
#include <QRect>

class QAccessibleInterface;
class QObject;
class QScreen;
class QWidget;

namespace verdano {

// True while some screen shows the game larger than its pixels: only then
// are the interfaces wrapped, so at 100% the bus is told what it always was.
bool ScreenScaled();

// A place in the toolkit's global coordinates as pixels of the screen, and
// back. With no screen given, the screen the place is on.
QRect ToScreenPixels(const QRect& rect, const QScreen* screen = nullptr);
QPoint ToScreenPixels(const QPoint& point, const QScreen* screen = nullptr);
QPoint FromScreenPixels(const QPoint& point, const QScreen* screen = nullptr);

// For the game's accessibility factory. While the toolkit's own interface of
// a widget is being made, the factory must make none: then this is true.
bool MakingToolkitInterface(const QObject* object);

// The toolkit's own interface of the widget, wrapped; null where the toolkit
// has none.
QAccessibleInterface* NewScaledToolkitAccessible(QWidget* widget);

// One of the game's own interfaces of a widget, wrapped. The toolkit's cache
// keeps both, and deletes both with the widget.
QAccessibleInterface* NewScaledAccessible(QAccessibleInterface* own);

// The wrapper of an interface, itself when it is one; the interface itself
// when none is wanted (the application's).
QAccessibleInterface* Scaled(QAccessibleInterface* iface);

}  // namespace verdano
