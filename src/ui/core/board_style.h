// The look the entries and stable windows share: bright white on the dark
// green of the board, and the small helpers their controls are made with.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace verdano {

// The board's green, palette colour 15 (bright white) and yellow.
inline const QColor kBoard(0, 64, 64);
inline const QColor kBrightWhite(255, 255, 255);
inline const QColor kYellow(255, 255, 0);

// "Label5(3)": the name of control i of an indexed set.
inline QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }

inline void SetColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

inline QFont SizedFont(const QFont& base, double points, bool bold = true) {
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The window filled with the board's green, its texts bright white.
inline void PaintBoard(QWidget* window) {
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, kBoard);
    pal.setColor(QPalette::WindowText, kBrightWhite);
    window->setPalette(pal);
}

}  // namespace verdano
