// The replay window: a past race played again from its record, with Pause,
// 1x, 2x and 4x, a jump to any pole by its number key or a click on the
// track, the last furlong in slow motion, the calls announced as a race's
// are, and the digest that proves the race. It changes no file and no money.
#pragma once

#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string_view>

#include "racing/replay_view.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace verdano {

// The track of the replay: the poles and each runner at its place.
class ReplayTrack : public QWidget {
    Q_OBJECT
public:
    ReplayTrack(ReplayPresenter& presenter, QWidget* parent);
signals:
    void poleClicked(int pole);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ReplayPresenter& presenter_;
};

class ReplayWindow : public QDialog {
    Q_OBJECT
public:
    ReplayWindow(const std::filesystem::path& appDir, std::int32_t race, QWidget* parent = nullptr);
    ReplayPresenter& Presenter() { return presenter_; }
    QTimer& Timer() { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Step();
    void Jump(int pole);
    void Render();

    ReplayPresenter presenter_;
    QTimer timer_;
    ReplayTrack* track_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
};

// Plays a past race's replay, modally; a race without one tells why.
void ShowReplay(const std::filesystem::path& appDir, std::int32_t race, QWidget* parent);

// A list of past races with a Replay button beside it for the selected line:
// the button is there only while that line's race kept a replay (REPLAYS.VD
// holds every race from its first on), and plays it. raceOfLine gives the
// race of a line's text, 0 for a line that is no race.
void OfferReplayOfSelectedLine(QPushButton* button, QListWidget* list, const std::filesystem::path& appDir,
                               std::int32_t (*raceOfLine)(std::string_view line));

}  // namespace verdano
