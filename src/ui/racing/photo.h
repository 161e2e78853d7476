// The photo window: the finish magnified with the line, the slow-motion
// replay and its pause, drawn from the PhotoFinish presenter.
#pragma once

#include <QDialog>

#include "state/game_state.h"
#include "racing/photo.h"

class QLabel;
class QPushButton;
class QTimer;

namespace verdano {

class Photo : public QDialog {
    Q_OBJECT
public:
    Photo(const MeetingState& state, QWidget* parent = nullptr);

    const PhotoFinish& Presenter() const { return photo_; }
    QTimer* Timer1() const { return replayTimer_; }

private:
    // Brings the pictures, the line, the Pause button and the timer in line.
    void Sync();
    void DescribeFinish();

    const MeetingState& state_;
    PhotoFinish photo_;
    QWidget* photoLine_ = nullptr;
    QLabel* runnerPictures_[12] = {};
    QPushButton* pauseButton_ = nullptr;
    QTimer* replayTimer_ = nullptr;
};

}  // namespace verdano
