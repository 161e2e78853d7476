// Small helpers every window of the game uses.
#pragma once

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string>

#include "ui/platform/fonts.h"

namespace verdano {

// Centres a window on the screen: left = (screen width - width) / 2, top likewise.
inline void CentreOnScreen(QWidget* window) {
    window->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        window->move(area.x() + (area.width() - window->width()) / 2,
                     area.y() + (area.height() - window->height()) / 2);
    }
}

// Pixel art for a label of the given size, scaled pixel for pixel straight
// to the screen's own pixels: a label would otherwise stretch a small
// picture smoothly at 2x and blur it.
inline QPixmap CrispPicture(const QPixmap& art, QSize size, const QWidget* on) {
    const qreal ratio = on ? on->devicePixelRatioF() : qApp->devicePixelRatio();
    QPixmap p = art.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    p.setDevicePixelRatio(ratio);
    return p;
}

// Stored text is Latin-1.
inline QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The busy pointer for the length of a scope.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Horse and player names are typed by players: a label must show them as
// typed, never read "<b>" in a name as markup.
inline void ShowLabelsAsPlainText(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

// The closing row of a small window: its button at the right, the layout
// fixed to its contents and the window centred.
inline void FinishWithButtonRow(QDialog* window, QBoxLayout* layout, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
    QObject::connect(button, &QPushButton::clicked, window, &QDialog::accept);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(window);
}

// A dialog without a close box: only its own buttons close it.
inline Qt::WindowFlags NoCloseBoxFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace verdano
