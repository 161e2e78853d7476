/*
 * Presents accessible interfaces to a screen reader with their places in screen pixels instead of
 * Qt's device-independent coordinates. The conversion functions work from one screen's corner and
 * ratio. ScaledAccessible holds one interface, forwards calls to it, and converts rectangles on
 * the way out and points on the way in. Interfaces it leads to pass through Scaled, which finds an
 * existing wrapper or has one made. A widget's wrapper is found through QAccessible's cache, the
 * others through a table kept here. While the toolkit's own interface for a widget is being made,
 * that widget is marked in a shared set.
 */
#include "ui/platform/scaled_accessible.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace verdano {

namespace {

// The screen whose pixels hold a point given in screen pixels.
const QScreen* ScreenAtPixel(const QPoint& point) {
    // The corner is taken as it is and only the size is multiplied. A screen at (1920, 0) of 1280
    // by 720 with ratio 1.5 holds the pixels 1920 to 3839 across and 0 to 1079 down.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const QRect pixels(geometry.topLeft(), geometry.size() * screen->devicePixelRatio());
        if (pixels.contains(point)) return screen;
    }
    // A point off every screen counts as the primary screen's. That is null when there is no
    // screen at all, so callers must check.
    return QGuiApplication::primaryScreen();
}

// Looks the point up in Qt's own coordinates, where ScreenAtPixel takes pixels. On a scaled screen
// the two can give different screens for the same numbers.
const QScreen* ScreenAt(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The screen an interface shows on: its window's, or its nearest
// ancestor's (a list's line or a menu's item has no window of its own).
const QScreen* ScreenOf(const QAccessibleInterface* iface) {
    // A null interface ends the loop at once, so callers may pass the result of Inner() unchecked.
    // The limit of 64 steps ends the walk even if the parents form a loop.
    for (int depth = 0; iface && depth < 64; ++depth, iface = iface->parent())
        if (const QWindow* window = iface->window(); window && window->screen()) return window->screen();
    // Null tells the conversion functions to choose the screen from the point or rectangle itself.
    return nullptr;
}

}  // namespace

// One screen with a ratio other than 1 is enough, so a desktop of mixed screens counts as scaled.
bool ScreenScaled() {
    for (const QScreen* screen : QGuiApplication::screens())
        if (!qFuzzyCompare(screen->devicePixelRatio(), 1.0)) return true;
    return false;
}

// The toolkit keeps a screen's corner where its pixels put it and scales
// everything on the screen from that corner; the same arithmetic here, so
// a control lands on the pixels the toolkit painted it on.
QPoint ToScreenPixels(const QPoint& point, const QScreen* screen) {
    // The point is in Qt's coordinates here, hence ScreenAt and not ScreenAtPixel.
    if (!screen) screen = ScreenAt(point);
    if (!screen) return point;
    const QPoint corner = screen->geometry().topLeft();
    // With the corner at (1920, 0) and ratio 1.5, the point (2020, 100) is (100, 100) from the
    // corner, becomes (150, 150), and lands on pixel (2070, 150).
    return (point - corner) * screen->devicePixelRatio() + corner;
}

// The top left corner moves as a point does, while the size is only multiplied. At ratio 1.5 on a
// screen with its corner at (1920, 0), a control at (2020, 100) of 200 by 40 becomes one at (2070,
// 150) of 300 by 60.
QRect ToScreenPixels(const QRect& rect, const QScreen* screen) {
    if (rect.isNull()) return rect;  // a hidden control stands nowhere
    // The centre decides for a rectangle that lies across two screens. The same screen then serves
    // both corner and size, so one ratio applies to the whole.
    if (!screen) screen = ScreenAt(rect.center());
    if (!screen) return rect;
    return QRect(ToScreenPixels(rect.topLeft(), screen), rect.size() * screen->devicePixelRatio());
}

// The way back from ToScreenPixels: pixel (2070, 150) on a screen with corner (1920, 0) and ratio
// 1.5 gives (2020, 100) again.
QPoint FromScreenPixels(const QPoint& point, const QScreen* screen) {
    if (!screen) screen = ScreenAtPixel(point);
    if (!screen) return point;
    const QPoint corner = screen->geometry().topLeft();
    // Rounds to the nearest whole point, so not every pixel survives a round trip. At ratio 1.5,
    // 151 pixels from the corner become 101 points, which lead back to pixel 152.
    return QPointF(QPointF(point - corner) / screen->devicePixelRatio()).toPoint() + corner;
}

namespace {

// The widgets whose toolkit interface is being made right now. NewScaledToolkitAccessible puts a
// widget in just before its query and takes it out just after.
QSet<const QObject*>& Making() {
    static QSet<const QObject*> making;
    return making;
}

// An interface that reads as the one it wraps, its places and sizes in
// screen pixels, and every interface it leads to wrapped as well. A widget's
// wrapper and the interface it wraps both live in the toolkit's cache under
// the widget, the wrapper found first, and go with the widget. An interface
// without a widget of its own (a list's line, a menu's item) is wrapped
// apart, and the wrapper goes once the line does.
class ScaledAccessible final : public QAccessibleInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface,
                               public QAccessibleValueInterface,
                               public QAccessibleActionInterface,
                               public QAccessibleImageInterface,
                               public QAccessibleTableInterface,
                               public QAccessibleTableCellInterface {
public:
    // The id is kept beside the pointer so that Inner() can later tell whether the interface still
    // exists. Only a widget's wrapper carries an object; one made apart answers null from
    // object(), even if the wrapped interface has an object.
    ScaledAccessible(QAccessibleInterface* inner, bool ofWidget)
        : inner_(inner), innerId_(QAccessible::uniqueId(inner)), object_(ofWidget ? inner->object() : nullptr) {}

    // The wrapped interface while it lasts.
    QAccessibleInterface* Inner() const {
        // The pointer is compared with what the cache holds under the id and is not followed, so
        // this works after the interface has been deleted. Methods must reach the wrapped
        // interface through here and give an empty answer on null.
        return QAccessible::accessibleInterface(innerId_) == inner_ ? inner_ : nullptr;
    }

    // QAccessibleInterface
    bool isValid() const override {
        QAccessibleInterface* in = Inner();
        return in && in->isValid();
    }
    QObject* object() const override { return object_; }
    QWindow* window() const override {
        QAccessibleInterface* in = Inner();
        return in ? in->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        QAccessibleInterface* in = Inner();
        if (!in) return {};
        auto related = in->relations(match);
        // Replaces the interface in each pair and leaves the relation as it is, so a client that
        // follows a label to its control still reads pixels.
        for (auto& pair : related) pair.first = Scaled(pair.first);
        return related;
    }
    QAccessibleInterface* focusChild() const override {
        QAccessibleInterface* in = Inner();
        return in ? Scaled(in->focusChild()) : nullptr;
    }
    // The point comes in screen pixels. Only the table's branch converts it, because only there
    // does the wrapped interface do the search.
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* in = Inner();
        if (!in) return nullptr;
        // A table finds its cell from the point itself, in the toolkit's
        // own coordinates.
        if (in->tableInterface()) {
            const QPoint point = FromPixels(QPoint(x, y));
            return Scaled(in->childAt(point.x(), point.y()));
        }
        // Anything else is the child whose place holds the point, the
        // topmost first, as the toolkit looks for it.
        for (int i = childCount() - 1; i >= 0; --i) {
            // child() gives wrappers, whose rect() is already in pixels, so x and y are compared
            // without conversion.
            QAccessibleInterface* c = child(i);
            if (c && c->isValid() && !c->state().invisible && c->rect().contains(x, y)) return c;
        }
        // Null means that no visible child holds the point; the interface does not name itself.
        return nullptr;
    }
    QAccessibleInterface* parent() const override {
        QAccessibleInterface* in = Inner();
        return in ? Scaled(in->parent()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        QAccessibleInterface* in = Inner();
        return in ? Scaled(in->child(index)) : nullptr;
    }
    int childCount() const override {
        QAccessibleInterface* in = Inner();
        return in ? in->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        QAccessibleInterface* in = Inner();
        // The wrapped interface looks among its own children, where a wrapper would not be found.
        // So the argument is unwrapped first.
        return in ? in->indexOfChild(Unwrapped(child)) : -1;
    }
    QString text(QAccessible::Text t) const override {
        QAccessibleInterface* in = Inner();
        return in ? in->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (QAccessibleInterface* in = Inner()) in->setText(t, text);
    }
    QRect rect() const override {
        QAccessibleInterface* in = Inner();
        // The screen comes from the control's window, not from its position. A control hanging
        // over the edge of a neighbouring screen therefore keeps the ratio of its own window.
        return in ? ToScreenPixels(in->rect(), ScreenOf(in)) : QRect();
    }
    QAccessible::Role role() const override {
        QAccessibleInterface* in = Inner();
        return in ? in->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessibleInterface* in = Inner();
        if (in) return in->state();
        // A fresh State has no flag set and would read as an ordinary control, so a wrapper that
        // has outlived its interface must set the invalid flag itself.
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QColor foregroundColor() const override {
        QAccessibleInterface* in = Inner();
        return in ? in->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override {
        QAccessibleInterface* in = Inner();
        return in ? in->backgroundColor() : QColor();
    }
    void virtual_hook(int id, void* data) override {
        if (QAccessibleInterface* in = Inner()) in->virtual_hook(id, data);
    }
    // Only what the wrapped interface offers.
    void* interface_cast(QAccessible::InterfaceType type) override {
        QAccessibleInterface* in = Inner();
        // This class inherits every interface listed below, so it must ask the wrapped one first.
        // Otherwise a plain label would claim to be a table, a value and an image as well.
        if (!in || !in->interface_cast(type)) return nullptr;
        // The result is a void pointer that the caller casts back to the type asked for. Each base
        // class sits at its own address inside the object, so each case must cast to exactly that
        // base; returning this unconverted would give a wrong address.
        switch (type) {
            case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
            case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface*>(this);
            case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
            case QAccessible::ImageInterface: return static_cast<QAccessibleImageInterface*>(this);
            case QAccessible::TableInterface: return static_cast<QAccessibleTableInterface*>(this);
            case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface*>(this);
            default: return nullptr;  // no control of the game's offers a link
        }
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // Both outputs are zero beforehand, so an interface that has gone or has no text reports
        // an empty selection.
        if (auto* t = Text()) t->selection(index, start, end);
    }
    int selectionCount() const override { return Text() ? Text()->selectionCount() : 0; }
    void addSelection(int start, int end) override {
        if (auto* t = Text()) t->addSelection(start, end);
    }
    void removeSelection(int index) override {
        if (auto* t = Text()) t->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override {
        if (auto* t = Text()) t->setSelection(index, start, end);
    }
    int cursorPosition() const override { return Text() ? Text()->cursorPosition() : 0; }
    void setCursorPosition(int position) override {
        if (auto* t = Text()) t->setCursorPosition(position);
    }
    QString text(int start, int end) const override { return Text() ? Text()->text(start, end) : QString(); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        *start = *end = -1;
        // Without text the answer is an empty string with both offsets at -1. The other offset
        // methods keep to the same rule.
        return Text() ? Text()->textBeforeOffset(offset, boundary, start, end) : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        *start = *end = -1;
        return Text() ? Text()->textAfterOffset(offset, boundary, start, end) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        *start = *end = -1;
        return Text() ? Text()->textAtOffset(offset, boundary, start, end) : QString();
    }
    int characterCount() const override { return Text() ? Text()->characterCount() : 0; }
    QRect characterRect(int offset) const override {
        auto* t = Text();
        // Uses the same screen as rect(), so a character's box is scaled by the same ratio as the
        // control around it.
        return t ? ToScreenPixels(t->characterRect(offset), ScreenOf(Inner())) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        auto* t = Text();
        // The opposite direction to characterRect: pixels come in, and the wrapped text is asked
        // in Qt's coordinates.
        return t ? t->offsetAtPoint(FromPixels(point)) : -1;
    }
    void scrollToSubstring(int start, int end) override {
        if (auto* t = Text()) t->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = -1;
        return Text() ? Text()->attributes(offset, start, end) : QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        // Offsets count characters, not places on the screen, so they pass through unconverted.
        if (auto* e = Editable()) e->deleteText(start, end);
    }
    void insertText(int offset, const QString& text) override {
        if (auto* e = Editable()) e->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString& text) override {
        if (auto* e = Editable()) e->replaceText(start, end, text);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return Value() ? Value()->currentValue() : QVariant(); }
    void setCurrentValue(const QVariant& value) override {
        if (auto* v = Value()) v->setCurrentValue(value);
    }
    QVariant maximumValue() const override { return Value() ? Value()->maximumValue() : QVariant(); }
    QVariant minimumValue() const override { return Value() ? Value()->minimumValue() : QVariant(); }
    QVariant minimumStepSize() const override { return Value() ? Value()->minimumStepSize() : QVariant(); }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return Action() ? Action()->actionNames() : QStringList(); }
    QString localizedActionName(const QString& name) const override {
        return Action() ? Action()->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString& name) const override {
        return Action() ? Action()->localizedActionDescription(name) : QString();
    }
    void doAction(const QString& name) override {
        if (auto* a = Action()) a->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return Action() ? Action()->keyBindingsForAction(name) : QStringList();
    }

    // QAccessibleImageInterface
    QString imageDescription() const override { return Image() ? Image()->imageDescription() : QString(); }
    QSize imageSize() const override {
        auto* i = Image();
        const QScreen* screen = ScreenOf(Inner());
        // A size has no corner to measure from, so it is only multiplied: 16 by 16 at ratio 1.5
        // gives 24 by 24. Without a screen the ratio is taken as 1.
        return i ? i->imageSize() * (screen ? screen->devicePixelRatio() : 1.0) : QSize();
    }
    QPoint imagePosition() const override {
        auto* i = Image();
        // The position is a point on the screen, unlike the size, and so goes through the full
        // conversion from the screen's corner.
        return i ? ToScreenPixels(i->imagePosition(), ScreenOf(Inner())) : QPoint();
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return Table() ? Scaled(Table()->caption()) : nullptr; }
    QAccessibleInterface* summary() const override { return Table() ? Scaled(Table()->summary()) : nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Row and column are plain indexes and need no conversion, but the cell found is wrapped
        // so that its own rect() is in pixels.
        return Table() ? Scaled(Table()->cellAt(row, column)) : nullptr;
    }
    int selectedCellCount() const override { return Table() ? Table()->selectedCellCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return Table() ? AllScaled(Table()->selectedCells()) : QList<QAccessibleInterface*>();
    }
    QString columnDescription(int column) const override {
        return Table() ? Table()->columnDescription(column) : QString();
    }
    QString rowDescription(int row) const override { return Table() ? Table()->rowDescription(row) : QString(); }
    int selectedColumnCount() const override { return Table() ? Table()->selectedColumnCount() : 0; }
    int selectedRowCount() const override { return Table() ? Table()->selectedRowCount() : 0; }
    int columnCount() const override { return Table() ? Table()->columnCount() : 0; }
    int rowCount() const override { return Table() ? Table()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return Table() ? Table()->selectedColumns() : QList<int>(); }
    QList<int> selectedRows() const override { return Table() ? Table()->selectedRows() : QList<int>(); }
    bool isColumnSelected(int column) const override { return Table() && Table()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return Table() && Table()->isRowSelected(row); }
    bool selectRow(int row) override { return Table() && Table()->selectRow(row); }
    bool selectColumn(int column) override { return Table() && Table()->selectColumn(column); }
    bool unselectRow(int row) override { return Table() && Table()->unselectRow(row); }
    bool unselectColumn(int column) override { return Table() && Table()->unselectColumn(column); }
    // The table keeps its cells up to date from this.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (auto* t = Table()) t->modelChange(event);
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return Cell() && Cell()->isSelected(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return Cell() ? AllScaled(Cell()->columnHeaderCells()) : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return Cell() ? AllScaled(Cell()->rowHeaderCells()) : QList<QAccessibleInterface*>();
    }
    // Outside a cell the indexes are -1, since 0 would name the first row or column, while the
    // extents are 0.
    int columnIndex() const override { return Cell() ? Cell()->columnIndex() : -1; }
    int rowIndex() const override { return Cell() ? Cell()->rowIndex() : -1; }
    int columnExtent() const override { return Cell() ? Cell()->columnExtent() : 0; }
    int rowExtent() const override { return Cell() ? Cell()->rowExtent() : 0; }
    QAccessibleInterface* table() const override { return Cell() ? Scaled(Cell()->table()) : nullptr; }

    // The interface to hand to the wrapped ones: theirs, never a wrapper,
    // since a table or a menu reads what it is given as one of its own.
    static const QAccessibleInterface* Unwrapped(const QAccessibleInterface* iface) {
        // Null and interfaces that are not wrappers come back unchanged. A wrapper is asked
        // through Inner(), so a pointer to a deleted interface is not handed on.
        auto* scaled = dynamic_cast<const ScaledAccessible*>(iface);
        if (!scaled) return iface;
        QAccessibleInterface* in = scaled->Inner();
        return in ? in : iface;
    }

private:
    // Asked anew on each call and not stored, since the wrapped interface may go between two
    // calls. Null means either that it has gone or that it offers no text; the five methods after
    // this one work alike.
    QAccessibleTextInterface* Text() const {
        QAccessibleInterface* in = Inner();
        return in ? in->textInterface() : nullptr;
    }
    QAccessibleEditableTextInterface* Editable() const {
        QAccessibleInterface* in = Inner();
        return in ? in->editableTextInterface() : nullptr;
    }
    QAccessibleValueInterface* Value() const {
        QAccessibleInterface* in = Inner();
        return in ? in->valueInterface() : nullptr;
    }
    QAccessibleActionInterface* Action() const {
        QAccessibleInterface* in = Inner();
        return in ? in->actionInterface() : nullptr;
    }
    QAccessibleImageInterface* Image() const {
        QAccessibleInterface* in = Inner();
        return in ? in->imageInterface() : nullptr;
    }
    QAccessibleTableInterface* Table() const {
        QAccessibleInterface* in = Inner();
        return in ? in->tableInterface() : nullptr;
    }
    QAccessibleTableCellInterface* Cell() const {
        QAccessibleInterface* in = Inner();
        return in ? in->tableCellInterface() : nullptr;
    }
    // Takes the screen from this control's window, as rect() does, so that places given out and
    // points taken in use the same ratio.
    QPoint FromPixels(const QPoint& point) const { return FromScreenPixels(point, ScreenOf(Inner())); }
    // Works on its own copy of the list. Order and length stay the same, and a null entry stays
    // null.
    static QList<QAccessibleInterface*> AllScaled(QList<QAccessibleInterface*> list) {
        for (auto& iface : list) iface = Scaled(iface);
        return list;
    }

    // Not owned, and possibly dangling once the interface is deleted. Read it through Inner()
    // only.
    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
    // Turns null by itself when the widget is destroyed, so object() never returns a dead widget.
    QPointer<QObject> object_;
};

// The wrappers of the interfaces without a widget, by the interface they
// wrap. An entry whose interface has gone is swept out once the table has
// doubled since the last sweep.
struct Apart {
    // A new interface may be created at the address of a deleted one. The id tells the two apart
    // where the table's key, a bare address, cannot.
    QAccessible::Id InnerId;
    QAccessible::Id WrapperId;
    ScaledAccessible* Wrapper;
};

// The keys may be addresses of interfaces already deleted. They may be compared, but must not be
// followed before the id has been checked.
QHash<const QAccessibleInterface*, Apart>& Aparts() {
    static QHash<const QAccessibleInterface*, Apart> aparts;
    return aparts;
}

void Drop(const Apart& apart) {
    // Deletes only if the cache still holds this very wrapper under its id, so one that is already
    // gone is not deleted twice. The table's entry is left for the caller to erase.
    if (QAccessible::accessibleInterface(apart.WrapperId) == apart.Wrapper)
        QAccessible::deleteAccessibleInterface(apart.WrapperId);
}

void SweepAparts() {
    static qsizetype sweepAt = 64;
    auto& aparts = Aparts();
    if (aparts.size() < sweepAt) return;
    for (auto it = aparts.begin(); it != aparts.end();) {
        // An entry stays only if both ids still lead to the interfaces noted with them. If either
        // has gone, the pair is of no more use.
        if (QAccessible::accessibleInterface(it->InnerId) != it.key() ||
            QAccessible::accessibleInterface(it->WrapperId) != it->Wrapper) {
            Drop(*it);
            // erase() returns the next entry, so the iterator moves on by itself only when nothing
            // was erased.
            it = aparts.erase(it);
        } else {
            ++it;
        }
    }
    // With 100 entries left the next sweep comes at 200; with 10 left it comes at 64. The cost of
    // a sweep is thus spread over many new wrappers.
    sweepAt = std::max<qsizetype>(64, 2 * aparts.size());
}

// Gives the same wrapper each time for the same living interface, so a client sees one steady id
// for a list's line however often it asks.
QAccessibleInterface* WrappedApart(QAccessibleInterface* iface) {
    auto& aparts = Aparts();
    const QAccessible::Id innerId = QAccessible::uniqueId(iface);
    if (auto it = aparts.find(iface); it != aparts.end()) {
        // Both checks are needed: the interface at this address must be the one that was wrapped,
        // and its wrapper must still exist.
        if (it->InnerId == innerId && QAccessible::accessibleInterface(it->WrapperId) == it->Wrapper)
            return it->Wrapper;
        // A new interface where a gone one stood.
        Drop(*it);
        // Comes after Drop, which reads the ids from this entry.
        aparts.erase(it);
    }
    // Runs before the new entry goes in and while no iterator is held, since a sweep may erase
    // entries anywhere in the table.
    SweepAparts();
    auto* wrapper = new ScaledAccessible(iface, false);
    // Registering hands the wrapper to the toolkit's cache and gives the id by which it is later
    // checked and deleted.
    aparts.insert(iface, {innerId, QAccessible::registerAccessibleInterface(wrapper), wrapper});
    return wrapper;
}

}  // namespace

// True only during the query in NewScaledToolkitAccessible. A factory that wraps widgets must
// decline while it is, or that query would ask for a wrapper again.
bool MakingToolkitInterface(const QObject* object) { return Making().contains(object); }

QAccessibleInterface* NewScaledToolkitAccessible(QWidget* widget) {
    // The toolkit's factories come after the game's: with the game's
    // standing aside for this widget, asking for its interface makes the
    // toolkit's own, which the cache then keeps beside the wrapper. Qt 6.4's
    // cache holds any number of interfaces for one widget, answers with the
    // latest and deletes them all with the widget; only a debug build of the
    // toolkit would stop at the second (an assertion), and none ships.
    Making().insert(widget);
    // The mark must already be set here, because this call runs the factories. It is cleared
    // straight after, so that later queries find the game's factory at work again.
    QAccessibleInterface* toolkit = QAccessible::queryAccessibleInterface(widget);
    Making().remove(widget);
    // A wrapper around a wrapper would scale twice, giving 2.25 where the ratio is 1.5. Null tells
    // the caller that no wrapper was made.
    if (!toolkit || dynamic_cast<ScaledAccessible*>(toolkit)) return nullptr;
    return new ScaledAccessible(toolkit, true);
}

// For a widget that has an interface of the game's own. It is registered before it is wrapped, so
// that the cache holds it under the id by which Inner() looks it up.
QAccessibleInterface* NewScaledAccessible(QAccessibleInterface* own) {
    QAccessible::registerAccessibleInterface(own);
    return new ScaledAccessible(own, true);
}

QAccessibleInterface* Scaled(QAccessibleInterface* iface) {
    // An interface that is already wrapped comes back as it is, so passing one through here twice
    // does not scale it twice.
    if (!iface || dynamic_cast<ScaledAccessible*>(iface)) return iface;
    QObject* object = iface->object();
    // The application stands nowhere, and the bus knows it by itself.
    if (object == qApp || iface->role() == QAccessible::Application) return iface;
    if (object && object->isWidgetType()) {
        // The query may answer with an interface of another kind, or with a wrapper around a
        // different one. It is used only if it wraps exactly the interface asked about.
        auto* wrapper = dynamic_cast<ScaledAccessible*>(QAccessible::queryAccessibleInterface(object));
        if (wrapper && wrapper->Inner() == iface) return wrapper;
    }
    // Reached by interfaces without a widget, and by a widget's interface when the cache has no
    // wrapper for that very one.
    return WrappedApart(iface);
}

}  // namespace verdano
