/*
 * Stores the size and contrast options and puts them into effect. The size works through an
 * environment variable set before the application object exists, so it is fixed for the run, while
 * high contrast can be switched as the game runs. SetHighContrast changes the application's
 * palette and then has one keeper object recolour the open windows; the keeper, as an
 * application-wide filter, also handles windows shown and colours set later. It remembers each
 * widget's classic palette in dynamic properties, from which switching off restores it. The focus
 * ring is separate: a tracker moves one overlay widget to whichever control has the focus.
 */
#include "ui/platform/look.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QWidget>

namespace verdano {

namespace {

QSettings LookStore() { return QSettings(QStringLiteral("verdano"), QStringLiteral("verdano")); }

int& SizeThisRun() {
    static int size = 100;
    return size;
}

// A stored value that is not on offer counts as 100; so does text that is no number, which toInt()
// reads as 0.
int ValidSize(int percent) { return kLookSizes.contains(percent) ? percent : 100; }

// The ring itself: a decoration the mouse and the screen reader pass through.
class FocusRingWidget : public QWidget {
public:
    explicit FocusRingWidget(QWidget* parent) : QWidget(parent) {
        setObjectName("FocusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setProperty("verdanoDecorative", true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        auto band = [&](QRect r, const QColor& colour) {
            const int k = kFocusBand;
            // The top and bottom strips take the corners and the side strips fit between them.
            // bottom() is the last row inside: in a ring 40 high it is 39, so the lower strip
            // covers rows 37 to 39.
            painter.fillRect(QRect(r.left(), r.top(), r.width(), k), colour);
            painter.fillRect(QRect(r.left(), r.bottom() - k + 1, r.width(), k), colour);
            painter.fillRect(QRect(r.left(), r.top() + k, k, r.height() - 2 * k), colour);
            painter.fillRect(QRect(r.right() - k + 1, r.top() + k, k, r.height() - 2 * k), colour);
        };
        band(rect(), Qt::black);
        band(rect().adjusted(kFocusBand, kFocusBand, -kFocusBand, -kFocusBand), Qt::white);
    }
};

// Follows the keyboard focus from control to control and window to window.
class FocusRingTracker : public QObject {
public:
    explicit FocusRingTracker(QApplication* app) : QObject(app) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
        // focusChanged reports only later changes, so a control that already has the focus is
        // picked up here.
        Follow(QApplication::focusWidget());
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
            case QEvent::EnabledChange: Place(); break;
            default: break;
            }
        }
        return false;
    }

private:
    void Follow(QWidget* now) {
        if (target_) target_->removeEventFilter(this);
        // Windows are passed over because the ring lives beside its control in the same parent.
        // With no target, Place hides the ring.
        target_ = now && !now->isWindow() && now->focusPolicy() != Qt::NoFocus ? now : nullptr;
        if (target_) target_->installEventFilter(this);
        Place();
    }

    void Place() {
        QWidget* parent = target_ ? target_->parentWidget() : nullptr;
        if (!parent || !target_->isVisible()) {
            if (ring_) ring_->hide();
            return;
        }
        // The ring is destroyed along with the parent it sits in, which clears the QPointer, so a
        // new one is made when next needed.
        if (!ring_) ring_ = new FocusRingWidget(parent);
        else if (ring_->parentWidget() != parent) ring_->setParent(parent);
        // Outside the control; where the window's edge cuts it, on the control's own edge.
        const int k = 2 * kFocusBand;
        // A control at (100, 50), 80 by 24, gets a ring at (94, 44), 92 by 36: 6 pixels on each
        // side, less whatever the parent's edge cuts off.
        ring_->setGeometry(target_->geometry().adjusted(-k, -k, k, k).intersected(parent->rect()));
        ring_->show();
        ring_->raise();
    }

    QPointer<QWidget> target_;
    QPointer<FocusRingWidget> ring_;
};

constexpr const char* kClassicPalette = "verdanoClassicPalette";
constexpr const char* kOwnPalette = "verdanoOwnPalette";

// Keeps every window in high contrast while it is on, also those that
// change a colour as they run (a favourite's odds, a changed caption).
class HighContrastKeeper : public QObject {
public:
    using QObject::QObject;
    bool on = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // setPalette() sends PaletteChange before it returns. Without applying_, the keeper would
        // take its own high-contrast colours for a new classic palette and map them again.
        if (!on || applying_) return false;
        if (event->type() == QEvent::Show || event->type() == QEvent::PaletteChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget) return false;
            // A widget without this attribute only inherited the change from its parent or the
            // application, so there is no colour of its own to record.
            if (event->type() == QEvent::PaletteChange && widget->testAttribute(Qt::WA_SetPalette)) {
                // The window set a colour of its own: that is its classic colour now.
                widget->setProperty(kClassicPalette, widget->palette());
                widget->setProperty(kOwnPalette, true);
                Map(widget);
            } else if (event->type() == QEvent::Show && widget->isWindow()) {
                ApplyTo(widget);
            }
        }
        return false;
    }

    void ApplyTo(QWidget* window) {
        Map(window);
        for (QWidget* w : window->findChildren<QWidget*>()) Map(w);
    }

    void Restore(QWidget* widget) {
        const QVariant classic = widget->property(kClassicPalette);
        if (!classic.isValid()) return;
        applying_ = true;
        // The empty palette makes the widget inherit again. Setting the properties to an invalid
        // QVariant removes them, so the next switch to high contrast records the colours afresh.
        widget->setPalette(widget->property(kOwnPalette).toBool() ? classic.value<QPalette>() : QPalette());
        widget->setProperty(kClassicPalette, QVariant());
        widget->setProperty(kOwnPalette, QVariant());
        applying_ = false;
    }

private:
    void Map(QWidget* widget) {
        // Recorded once, before the first setPalette(), which would itself set WA_SetPalette and
        // make every widget seem to have its own colours. Later calls map from the recorded
        // palette, so mapping a window again on each show does not compound.
        if (!widget->property(kClassicPalette).isValid()) {
            widget->setProperty(kOwnPalette, widget->testAttribute(Qt::WA_SetPalette));
            widget->setProperty(kClassicPalette, widget->palette());
        }
        if (!widget->property(kOwnPalette).toBool()) return;  // it takes its parent's colours
        applying_ = true;
        widget->setPalette(HighContrastPalette(widget->property(kClassicPalette).value<QPalette>()));
        applying_ = false;
    }

    bool applying_ = false;
};

HighContrastKeeper* Keeper() {
    static QPointer<HighContrastKeeper> keeper;
    if (!keeper && qApp) {
        keeper = new HighContrastKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
    return keeper;
}

bool& HighContrastFlag() {
    static bool on = false;
    return on;
}

QPalette& ClassicApplicationPalette() {
    static QPalette palette;
    return palette;
}

}  // namespace

LookOptions ReadLookOptions() {
    QSettings store = LookStore();
    LookOptions options;
    options.SizePercent = ValidSize(store.value(kSizeKey, 100).toInt());
    options.HighContrast = store.value(kHighContrastKey, false).toBool();
    return options;
}

void WriteSizePercent(int percent) {
    QSettings store = LookStore();
    store.setValue(kSizeKey, ValidSize(percent));
    store.sync();
}

void WriteHighContrast(bool on) {
    QSettings store = LookStore();
    store.setValue(kHighContrastKey, on);
    store.sync();
}

void ApplySizeBeforeStart() {
    const int percent = ReadLookOptions().SizePercent;
    SizeThisRun() = percent;
    if (percent == 100) return;
    bool given = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    // A missing, unreadable or non-positive factor counts as 1. Otherwise the two multiply: 1.5
    // from the desktop and a size of 150 give 2.25.
    if (!given || factor <= 0) factor = 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * percent / 100.0));
}

int SizeInEffect() { return SizeThisRun(); }

double Luminance(const QColor& colour) {
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking the larger over the smaller makes the order of the colours irrelevant. White on black
    // gives 1.05 / 0.05 = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void InstallFocusRing() {
    static QPointer<FocusRingTracker> tracker;
    if (!tracker && qApp) tracker = new FocusRingTracker(qApp);
}

QPalette HighContrastPalette(const QPalette& classic) {
    QPalette p = classic;
    const QColor black(0, 0, 0), white(255, 255, 255), yellow(255, 255, 0), grey(170, 170, 170);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
                          QPalette::ToolTipBase, QPalette::Shadow, QPalette::Dark})
            p.setColor(group, role, black);
        for (auto role : {QPalette::Light, QPalette::Midlight, QPalette::Mid}) p.setColor(group, role, white);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                          QPalette::BrightText, QPalette::PlaceholderText}) {
            const QColor text = classic.color(group, role);
            const QColor kept = group == QPalette::Disabled ? grey : white;
            // Yellow text, at about 19.6:1 on black, is kept; pure red, at (0.2126 + 0.05) / 0.05
            // = 5.25, turns white. Disabled text becomes grey whatever its colour, so it still
            // looks different from enabled text, at about 9:1.
            p.setColor(group, role, group != QPalette::Disabled && Contrast(text, black) >= 7.0 ? text : kept);
        }
        p.setColor(group, QPalette::Highlight, yellow);
        p.setColor(group, QPalette::HighlightedText, black);
        p.setColor(group, QPalette::Link, yellow);
        p.setColor(group, QPalette::LinkVisited, yellow);
    }
    return p;
}

QColor TrackGround(const QColor& classic) {
    if (!HighContrastOn()) return classic;
    // Each channel drops to 45% in whole numbers: (200, 160, 100) becomes (90, 72, 45).
    return QColor(classic.red() * 45 / 100, classic.green() * 45 / 100, classic.blue() * 45 / 100);
}

void SetHighContrast(bool on) {
    HighContrastKeeper* keeper = Keeper();
    // Switching on twice must stop here, or the high-contrast palette would be saved as the
    // classic one and the original colours lost.
    if (!keeper || keeper->on == on) return;
    HighContrastFlag() = on;
    if (on) {
        ClassicApplicationPalette() = QApplication::palette();
        QApplication::setPalette(HighContrastPalette(ClassicApplicationPalette()));
        // Set only after the application's palette has changed, so the keeper ignores the
        // PaletteChange events that change sends out; ApplyTo then maps the windows already open.
        keeper->on = true;
        for (QWidget* window : QApplication::topLevelWidgets()) keeper->ApplyTo(window);
    } else {
        // Cleared first, or the keeper would map the classic colours back to high contrast while
        // they are being restored.
        keeper->on = false;
        QApplication::setPalette(ClassicApplicationPalette());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            keeper->Restore(window);
            for (QWidget* w : window->findChildren<QWidget*>()) keeper->Restore(w);
        }
    }
    // What the windows paint themselves (the track) follows at once.
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QWidget* w : window->findChildren<QWidget*>()) w->update();
}

bool HighContrastOn() { return HighContrastFlag(); }

}  // namespace verdano
