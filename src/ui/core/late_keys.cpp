#include "ui/core/late_keys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace verdano {

namespace {

// Set on a menu opened by Alt and a letter, until that Alt is let go.
constexpr const char* kOpenedByAltChord = "verdanoOpenedByAltChord";

// Alt+R opens the Race menu the moment R is pressed; under a screen reader
// the Alt press itself comes later, and a menu closes on a lone Alt. That
// late Alt belongs to the chord that opened the menu, so it is dropped; a
// new Alt can only follow the release of the first, which clears the mark.
class LateChordKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Sent for every key as it comes from the keyboard, before
                // any reader holds it back.
                if (event->spontaneous() && watched->isWindowType()) {
                    const auto* key = static_cast<QKeyEvent*>(event);
                    lastKey_ = key->key();
                    lastModifiers_ = key->modifiers();
                }
                break;
            case QEvent::Show:
                if (auto* menu = qobject_cast<QMenu*>(watched))
                    menu->setProperty(kOpenedByAltChord,
                                      lastKey_ != Qt::Key_Alt && (lastModifiers_ & Qt::AltModifier) != 0);
                break;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() != Qt::Key_Alt) break;
                QWidget* popup = QApplication::activePopupWidget();
                if (!popup || !popup->property(kOpenedByAltChord).toBool()) break;
                if (event->type() == QEvent::KeyRelease) {
                    popup->setProperty(kOpenedByAltChord, false);
                    break;
                }
                return true;  // the chord's own Alt, come late
            }
            default:
                break;
        }
        return false;
    }

private:
    int lastKey_ = 0;
    Qt::KeyboardModifiers lastModifiers_;
};

}  // namespace

void InstallLateKeyFilter(QObject* application) {
    if (!application) return;
    application->installEventFilter(new LateChordKeys(application));
}

}  // namespace verdano
