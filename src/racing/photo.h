// The photo of the finish: the field at the moment the winner reached the
// wire, distances magnified four times and the horses twice, with the slow
// motion replay of the last frames and its pause. The Photo window shows it.
#pragma once

#include "state/game_state.h"
#include "platform/table.h"

namespace verdano {

// One horse in the photo (Image1(e)): 64 x 64 pixels.
struct PhotoPicture {
    int Left = 0;
    int Top = 0;
    bool Visible = false;
    int Picture = -1;  // main-window picture index e*10+g, -1 none
};

class PhotoFinish {
public:
    static constexpr int kPictureSize = 64;
    static constexpr int kReplayInterval = 700;  // ms
    static constexpr int kReplayFrames = 7;      // frames before the finish
    static constexpr int kLineHeight = 464;

    // The photo as the window opens: the finish frame, line at the winner's nose.
    explicit PhotoFinish(const MeetingState& state);

    // Slow Motion: the replay from seven frames before the finish.
    void SlowMotion();
    // One tick of the replay timer.
    void ReplayTick();
    // Pause: freezes the replay or resumes it from the same frame.
    void Pause();

    // What the window shows.
    bool Turf() const { return turf_; }
    int LineX() const { return lineX_; }
    const PhotoPicture& Picture(int entry) const { return pictures_[entry]; }
    int PhotoFrame() const { return photoFrame_; }
    bool TimerEnabled() const { return timerEnabled_; }
    bool PauseVisible() const { return pauseVisible_; }
    int Winner() const { return winner_; }

    // Left of entry e's picture in the main window's last strip at frame f.
    int StripLeft(int entry, int frame) const;

private:
    int ReplayLeft(int entry, int frame) const;
    void ShowReplayFrame(int entry);

    const MeetingState& state_;
    bool turf_ = false;
    int winner_ = 0;
    int lineX_ = 0;
    int photoFrame_ = 0;
    bool timerEnabled_ = false;
    bool pauseVisible_ = false;
    Table<PhotoPicture, 0, 11> pictures_{};
};

}  // namespace verdano
