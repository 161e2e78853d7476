// What the tests that play through the real windows share: a script that
// answers the modal windows in the order they are expected.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <deque>
#include <functional>

namespace verdano::testing {

inline constexpr int kStepTimeoutMs = 10000;
inline constexpr int kPollMs = 5;

// Answers the modal windows in the order they are expected. Each step waits
// for its window to be the active modal one, then acts on it; the next poll
// is armed before the action, so an action that opens a window of its own
// (a nested exec) is answered too. Between steps the script keeps watching:
// a window nobody expects, or a step that times out, is reported and every
// window still open is closed, so the test never hangs.
class ModalScript : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    void Then(const QString& window, Action act) { steps_.push_back({window, std::move(act)}); }
    void Start() {
        since_.restart();
        if (watching_) return;
        watching_ = true;
        QTimer::singleShot(kPollMs, this, [this] { Poll(); });
    }
    bool Finished() const { return steps_.empty(); }
    // How long a step may wait for its window (longer under a screen reader).
    int timeoutMs = kStepTimeoutMs;
    void Fail(const QString& why) { errors << why; }
    QStringList errors;

private:
    struct Step {
        QString window;
        Action act;
    };

    void Poll() {
        QTimer::singleShot(kPollMs, this, [this] { Poll(); });
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modal->isVisible()) modal = nullptr;
        if (rescuing_) return Rescue(modal);
        // A window whose step is still acting on it (waiting between keys) is expected.
        if (modal && acting_.contains(modal)) return;
        if (steps_.empty()) {
            if (modal) GiveUp(QString("an unexpected window %1 opened").arg(modal->objectName()));
            return;
        }
        if (modal && modal->objectName() == steps_.front().window) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            since_.restart();
            QPointer<QWidget> acted = modal;
            acting_.insert(modal);
            step.act(modal);
            acting_.remove(acted.data());
            if (!acted) acting_.remove(modal);
            return;
        }
        if (since_.elapsed() > timeoutMs)
            GiveUp(QString("timed out waiting for %1; the active modal window is %2")
                       .arg(steps_.front().window, modal ? modal->objectName() : QString("none")));
    }

    void GiveUp(const QString& why) {
        Fail(why);
        steps_.clear();
        rescuing_ = true;
    }

    // Leaves every window the way a player could: the entries by Cancel, the
    // results by OK, the stable by None, the others by closing them.
    void Rescue(QWidget* modal) {
        if (!modal) {
            rescuing_ = false;
            return;
        }
        QPushButton* way = nullptr;
        if (modal->objectName() == "Entries") way = modal->findChild<QPushButton*>("Command4");
        if (modal->objectName() == "Payoffs") way = modal->findChild<QPushButton*>("Command1");
        if (modal->objectName() == "Stable") way = modal->findChild<QPushButton*>("Command2");
        if (way) way->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        else modal->close();
    }

    std::deque<Step> steps_;
    QSet<QWidget*> acting_;
    QElapsedTimer since_;
    bool watching_ = false;
    bool rescuing_ = false;
};

// A control of a window by its name; a missing one is reported.
template <typename T>
T* Control(QWidget* window, const QString& name, ModalScript& script) {
    T* w = window ? window->findChild<T*>(name) : nullptr;
    if (!w) script.Fail(QString("%1 has no %2").arg(window ? window->objectName() : "?", name));
    return w;
}

// A mouse click on a control found, nothing when it was missing.
inline void Click(QWidget* w) {
    if (w) QTest::mouseClick(w, Qt::LeftButton);
}

}  // namespace verdano::testing
