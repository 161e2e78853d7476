#include "racing/photo.h"

#include <algorithm>

#include "platform/numbers.h"
#include "racing/simulation.h"

namespace verdano {

PhotoFinish::PhotoFinish(const MeetingState& state) : state_(state) {
    turf_ = state.TrackSurface == Surface::Turf;
    // The winner is the horse posted first on the board.
    const int posted = static_cast<int>(ParseNumber(state.View.BoardNumbers[0])) - 1;
    winner_ = posted >= 0 && posted < state.FieldSize ? posted : state.RunningOrder[0];

    const int finish = state.FinishFrame;
    if (finish < 1 || finish > state.RunX.Frames()) return;  // no race run yet
    lineX_ = StripLeft(winner_, finish) + 30;
    const int lane = 108 / state.FieldSize;
    for (int e = 0; e < state.FieldSize; ++e) {
        PhotoPicture& p = pictures_[e];
        p.Picture = e * 10 + 2;
        p.Left = lineX_ - 62 - 4 * (lineX_ - 30 - StripLeft(e, finish));
        p.Top = 4 * lane * e;
        p.Visible = true;
    }
}

int PhotoFinish::StripLeft(int entry, int frame) const {
    return state_.RunX(frame, entry) - (state_.RaceFurlongs - 1) * kFurlongPixels;
}

int PhotoFinish::ReplayLeft(int entry, int frame) const {
    return lineX_ - 62 - 4 * (lineX_ - 30 - StripLeft(entry, frame)) - 242;
}

void PhotoFinish::ShowReplayFrame(int entry) {
    PhotoPicture& p = pictures_[entry];
    p.Picture = state_.RunSprite(photoFrame_, entry);
    p.Left = ReplayLeft(entry, photoFrame_);
    p.Visible = true;
}

void PhotoFinish::SlowMotion() {
    const int finish = state_.FinishFrame;
    if (finish < 1 || finish > state_.RunX.Frames()) return;
    lineX_ = StripLeft(winner_, finish) - 30;
    // A finish within the first seven frames replays from the first.
    photoFrame_ = std::max(1, finish - kReplayFrames);
    for (int e = 0; e < state_.FieldSize; ++e) ShowReplayFrame(e);
    pauseVisible_ = true;
    timerEnabled_ = true;
}

void PhotoFinish::ReplayTick() {
    // Pause turns the timer back on even when no replay is running: before
    // Slow Motion, or after the replay has stopped at the last frame. Such a
    // tick has no frame to show, and one past the last would read beyond the
    // run tables, so it only stops the timer again.
    if (photoFrame_ < 1 || photoFrame_ >= state_.FrameTotal) {
        timerEnabled_ = false;
        return;
    }
    ++photoFrame_;
    for (int e = 0; e < state_.FieldSize; ++e) {
        // A horse that has passed the line leaves the picture.
        if (pictures_[e].Left < lineX_ - 62) ShowReplayFrame(e);
        else pictures_[e].Visible = false;
    }
    if (photoFrame_ == state_.FrameTotal) timerEnabled_ = false;
}

void PhotoFinish::Pause() { timerEnabled_ = !timerEnabled_; }

}  // namespace verdano
