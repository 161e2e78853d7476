// What a player reads in a window: every visible caption shows whole in its
// control, every widget and chart asks for one of the game's own fonts and
// gets it, and every list lines its columns up (each character of its font
// has the same advance).
//
//   QVERIFY(ShowForScreenReader(window));
//   const QStringList problems = verdano::testing::TextFitProblems(window);
//   QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
#pragma once

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLegend>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <cmath>

#include "ui/platform/fonts.h"

namespace verdano::testing {

// Every printable Latin-1 character, the margin signs among them.
inline QString Latin1Printables() {
    QString out;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0) out += QChar(c);
    return out;
}

// The characters whose advance differs from the space's: empty for a font
// that lines up columns.
inline QString UnevenCharacters(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal pitch = metrics.horizontalAdvance(QChar(' '));
    QString out;
    for (QChar c : Latin1Printables())
        if (metrics.horizontalAdvance(c) != pitch) out += c;
    return out;
}

namespace detail {

inline QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// A caption's lines as drawn: no mnemonic marks, no blanks kept at the end
// of a field ("as stored").
inline QStringList ShownLines(QString text, bool mnemonic) {
    if (mnemonic) text.replace(QRegularExpression("&(.)"), "\\1");
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        while (line.endsWith(' ')) line.chop(1);
    return lines;
}

inline QString FitProblem(const QWidget* w, const QString& text, qreal need, qreal room) {
    return QString("%1: \"%2\" needs %3 px, has %4").arg(Name(w), text).arg(need, 0, 'f', 1).arg(room, 0, 'f', 1);
}

inline void CheckLabel(const QLabel* label, QStringList& problems) {
    if (label->text().isEmpty()) return;
    const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                     label->margin(), label->margin()));
    if (label->wordWrap()) {
        const int need = label->heightForWidth(label->width());
        if (need > label->height()) problems << FitProblem(label, label->text(), need, label->height()) + " (height)";
        return;
    }
    const QFontMetricsF metrics(label->font());
    const QStringList lines = ShownLines(label->text(), label->buddy() != nullptr);
    for (const QString& line : lines) {
        const qreal need = metrics.horizontalAdvance(line);
        if (need > room.width()) problems << FitProblem(label, line, need, room.width());
    }
    const qreal height = metrics.height() * static_cast<qreal>(lines.size());
    if (std::ceil(height) > room.height() + 1)
        problems << FitProblem(label, label->text(), height, room.height()) + " (height)";
}

inline void CheckButton(const QAbstractButton* button, QStringList& problems) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetricsF metrics(button->font());
    for (const QString& line : ShownLines(button->text(), true)) {
        const qreal need = metrics.horizontalAdvance(line);
        if (need > room.width()) problems << FitProblem(button, line, need, room.width());
    }
    if (metrics.height() > room.height() + 1)
        problems << FitProblem(button, button->text(), metrics.height(), room.height()) + " (height)";
}

inline void CheckList(const QListWidget* list, QStringList& problems) {
    const QString uneven = UnevenCharacters(list->font());
    if (!uneven.isEmpty()) problems << Name(list) + ": its font is not fixed-pitch: \"" + uneven + "\"";
    const QFontMetricsF metrics(list->font());
    for (int k = 0; k < list->count(); ++k) {
        const QString line = ShownLines(list->item(k)->text(), false).join(' ');
        const qreal need = metrics.horizontalAdvance(line);
        if (need > list->viewport()->width()) problems << FitProblem(list, line, need, list->viewport()->width());
    }
}

// A chart draws its own texts, in fonts of its own unless told otherwise.
inline void CheckChart(const QChartView* view, QStringList& problems) {
    const QChart* chart = view->chart();
    if (!chart) return;
    QList<QPair<QString, QFont>> fonts = {{"title", chart->titleFont()}, {"legend", chart->legend()->font()}};
    for (const QAbstractAxis* axis : chart->axes())
        fonts << QPair<QString, QFont>{"axis labels", axis->labelsFont()} << QPair<QString, QFont>{"axis title", axis->titleFont()};
    for (const auto& [part, font] : fonts) {
        // Asked for by name, not left to the machine's aliases: "arial" is the charts' own choice.
        const QString asked = font.family(), family = QFontInfo(font).family();
        if (asked != kWindowFamily || family != kWindowFamily)
            problems << Name(view) + ": its " + part + " asks for " + asked + ", drawn in " + family;
    }
}

}  // namespace detail

// The visible controls of a shown window whose captions do not fit, and any
// widget drawn in a font that is not one of the game's.
inline QStringList TextFitProblems(QWidget* window) {
    QStringList problems;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        const QString asked = w->font().family(), family = QFontInfo(w->font()).family();
        if ((asked != kWindowFamily && asked != kFixedPitchFamily) || family != asked)
            problems << detail::Name(w) + ": asks for " + asked + ", drawn in " + family;
        if (auto* view = qobject_cast<QChartView*>(w)) detail::CheckChart(view, problems);
        if (auto* label = qobject_cast<QLabel*>(w)) detail::CheckLabel(label, problems);
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) detail::CheckButton(button, problems);
        else if (auto* list = qobject_cast<QListWidget*>(w)) detail::CheckList(list, problems);
    }
    return problems;
}

}  // namespace verdano::testing
