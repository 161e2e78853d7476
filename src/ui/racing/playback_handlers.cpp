#include <QObject>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "game/end_of_race.h"
#include "game/race_listeners.h"
#include "racing/playback.h"
#include "game/skip_to_finish.h"
#include "ui/core/race_caller_setting.h"
#include "ui/core/rorod.h"
#include "ui/core/season_windows.h"
#include "ui/racing/photo.h"
#include "ui/wagering/payoffs.h"

namespace verdano {

namespace {

// The end of a race on screen: the track brought up to date (which stops the
// playback timer) and the results window.
class QtPlaybackScreens final : public QObject, public PlaybackScreens {
public:
    explicit QtPlaybackScreens(Rorod& window) : QObject(&window), window_(window) {}

    void RepaintTrack() override { window_.Refresh(); }

    // The window opens over a board already brought up to date: by the end
    // of the race, or, from the Results button, by the last refresh.
    void ShowResults() override {
        Payoffs dlg(window_.State(), window_.GamePorts(), &window_);
        dlg.exec();
    }

    // The caller's voice, then the season's standings.
    RaceListener* Listener() override {
        listeners_ = RaceListenerList({&WindowRaceCaller(window_), &WindowSeasonListener(window_)});
        return &listeners_;
    }

private:
    Rorod& window_;
    RaceListenerList listeners_;
};

}  // namespace

void InstallPlaybackHandlers(Rorod& window) {
    auto* screens = new QtPlaybackScreens(window);
    QObject::connect(window.Timer2(), &QTimer::timeout, &window, [&window, screens] {
        const bool over = PlaybackTick(window.State(), window.GamePorts(), *screens);
        if (window.State().View.Timer2Enabled) window.RefreshTrack();
        else window.Refresh();
        if (over) ShowSeasonEndIfDue(window);
    });
    if (auto* photo = window.findChild<QPushButton*>("Command1")) {
        QObject::connect(photo, &QPushButton::clicked, &window, [&window] {
            Photo dlg(window.State(), &window);
            dlg.exec();
        });
    }
    if (auto* results = window.findChild<QPushButton*>("Command2")) {
        QObject::connect(results, &QPushButton::clicked, &window, [screens] { screens->ShowResults(); });
    }
    // Space skips the race to its finish, from the gate or from any frame.
    auto* skip = new QShortcut(QKeySequence(Qt::Key_Space), &window);
    skip->setObjectName("SkipToFinish");
    QObject::connect(skip, &QShortcut::activated, &window, [&window, screens] {
        if (!RaceCanBeSkipped(window.State())) return;
        SkipToFinish(window.State(), window.GamePorts(), *screens);
        window.Refresh();
        ShowSeasonEndIfDue(window);
    });
}

}  // namespace verdano
