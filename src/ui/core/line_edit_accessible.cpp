/*
 * Describes a QLineEdit to assistive tools through one object with three interfaces: the widget
 * base for role and state, one for reading text and one for editing it. The value, character
 * count, text ranges and character boxes come from Shown, so they agree with each other and never
 * give away a hidden entry. Edits work on the box's real text and do nothing when it is read-only.
 */
#include "ui/core/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace verdano {

namespace {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The cast holds because the constructor takes nothing but a QLineEdit.
    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Each interface is a separate base at its own address, so the pointer must be cast to
        // that base before it becomes void*; returning plain this would hand out the wrong one.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Shown();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Box()->isReadOnly())
            Box()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Box()->isReadOnly();
        s.readOnly = Box()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = Box()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // With no selection, or an index other than 0, the range stays 0 to 0.
        if (index != 0 || !Box()->hasSelectedText()) return;
        *start = static_cast<int>(Box()->selectionStart());
        *end = *start + static_cast<int>(Box()->selectedText().size());
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    // The interface speaks of start and end, the box of start and length: 3 to 7 becomes
    // setSelection(3, 4). A line edit has a single selection, so adding one replaces the last.
    void addSelection(int start, int end) override { Box()->setSelection(start, end - start); }
    void removeSelection(int index) override {
        if (index == 0) Box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    // The end is exclusive: 2 to 5 of "Thunder" is mid(2, 3), "und".
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        // The position after the last letter is valid for the cursor but has no character, so it
        // gives an empty rectangle.
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetrics metrics(Box()->font());
        const QRect area = TextArea();
        const int left = area.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, area.top(), metrics.horizontalAdvance(shown.at(offset)), area.height());
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    // The box scrolls to keep its cursor in view, so moving the cursor to the end of the range is
    // what brings it there.
    void scrollToSubstring(int, int end) override { Box()->setCursorPosition(end); }
    // One run without attributes over the whole text.
    QString attributes(int offset, int* start, int* end) const override {
        // An offset equal to the count is accepted, as the cursor may stand behind the last
        // letter; anything outside answers -1 for both ends.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = count;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        if (Box()->isReadOnly()) return;
        Box()->setText(Box()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        if (Box()->isReadOnly()) return;
        Box()->setText(Box()->text().insert(offset, text));
        // setText leaves the cursor at the end of the text, so it is put back behind the
        // insertion: two letters at offset 3 leave it at 5.
        Box()->setCursorPosition(offset + static_cast<int>(text.size()));
    }
    void replaceText(int start, int end, const QString& text) override {
        if (Box()->isReadOnly()) return;
        Box()->setText(Box()->text().replace(start, end - start, text));
    }

private:
    // A hidden entry reads as the dots it shows.
    QString Shown() const {
        if (Box()->echoMode() == QLineEdit::Normal) return Box()->text();
        // One dot for each character keeps offsets and counts the same as in the real text.
        return QString(Box()->text().size(), QChar(0x2022));
    }
    QRect TextArea() const {
        QStyleOptionFrame option;
        option.initFrom(Box());
        return Box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Box());
    }
};

}  // namespace

QAccessibleInterface* NewLineEditAccessible(QLineEdit* box) { return new LineEditAccessible(box); }

}  // namespace verdano
