#include "racing/photo.h"

#include <gtest/gtest.h>

#include "racing/race_fixture.h"

namespace verdano {
namespace {

using testing::MixedHorses;
using testing::SetUpField;

// A finish set by hand: the winner touches the wire at frame 20 with the
// given gaps behind it in pixels; everyone moves 14 pixels a frame.
void SetUpFinish(MeetingState& state, int n, const std::vector<int>& gaps, int winner = 0) {
    SetUpField(state, MixedHorses(n), 6);
    state.FinishFrame = 20;
    state.FrameTotal = 24;
    for (int f = 1; f <= state.FrameTotal; ++f)
        for (int e = 0; e < n; ++e) {
            state.RunX(f, e) = static_cast<std::int16_t>(6 * 464 - (20 - f) * 14 - gaps[static_cast<std::size_t>(e)]);
            state.RunSprite(f, e) = static_cast<std::int16_t>(e * 10 + f % 3);
        }
    state.View.BoardNumbers[0] = std::to_string(winner + 1);
}

TEST(PhotoFinish, FinishMagnifiedWithTheLine) {
    MeetingState state;
    SetUpFinish(state, 5, {0, 0, 32, 64, 200});
    PhotoFinish photo(state);
    EXPECT_FALSE(photo.Turf());
    EXPECT_EQ(photo.Winner(), 0);
    EXPECT_EQ(photo.LineX(), 464 + 30);
    // The winner ends 2 pixels past the line; level horses side by side; one
    // length behind is 128 pixels further left; lanes 84 apart for 5 horses.
    const int lefts[] = {432, 432, 304, 176, 432 - 800};
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(photo.Picture(e).Left, lefts[e]) << e;
        EXPECT_EQ(photo.Picture(e).Top, 84 * e);
        EXPECT_EQ(photo.Picture(e).Picture, e * 10 + 2);
        EXPECT_TRUE(photo.Picture(e).Visible);
    }
    EXPECT_EQ(photo.Picture(0).Left + PhotoFinish::kPictureSize, photo.LineX() + 2);
    EXPECT_FALSE(photo.Picture(5).Visible);
    EXPECT_FALSE(photo.TimerEnabled());
    EXPECT_FALSE(photo.PauseVisible());

    // Twelve horses: lanes 36 apart; a turf race on bright green.
    MeetingState twelve;
    SetUpFinish(twelve, 12, std::vector<int>(12, 0), 3);
    twelve.TrackSurface = Surface::Turf;
    PhotoFinish wide(twelve);
    EXPECT_TRUE(wide.Turf());
    EXPECT_EQ(wide.Winner(), 3);
    EXPECT_EQ(wide.Picture(11).Top, 36 * 11);
}

TEST(PhotoFinish, SlowMotionReplayPauseAndEnd) {
    MeetingState state;
    SetUpFinish(state, 5, {0, 0, 32, 64, 200});
    PhotoFinish photo(state);
    photo.SlowMotion();
    EXPECT_EQ(photo.LineX(), 464 - 30);
    EXPECT_EQ(photo.PhotoFrame(), 13);
    EXPECT_TRUE(photo.TimerEnabled());
    EXPECT_TRUE(photo.PauseVisible());
    EXPECT_EQ(photo.Picture(0).Left, -22);
    EXPECT_EQ(photo.Picture(2).Picture, state.RunSprite(13, 2));

    for (int f = 14; f <= 20; ++f) photo.ReplayTick();
    // At the finish frame the winner's nose is exactly on the line.
    EXPECT_EQ(photo.PhotoFrame(), 20);
    EXPECT_EQ(photo.Picture(0).Left + PhotoFinish::kPictureSize, photo.LineX());
    EXPECT_EQ(photo.Picture(1).Left, photo.Picture(0).Left);
    EXPECT_EQ(photo.Picture(0).Left - photo.Picture(3).Left, 2 * 128);

    // Pause freezes the pictures; pausing again resumes from the same frame.
    photo.Pause();
    EXPECT_FALSE(photo.TimerEnabled());
    photo.Pause();
    EXPECT_TRUE(photo.TimerEnabled());
    EXPECT_EQ(photo.PhotoFrame(), 20);

    photo.ReplayTick();  // frame 21: the winner is drawn past the line
    EXPECT_TRUE(photo.Picture(0).Visible);
    photo.ReplayTick();  // frame 22: and no longer shown
    EXPECT_FALSE(photo.Picture(0).Visible);
    EXPECT_TRUE(photo.Picture(4).Visible);
    photo.ReplayTick();
    photo.ReplayTick();
    // The replay stops by itself at the last frame.
    EXPECT_EQ(photo.PhotoFrame(), 24);
    EXPECT_FALSE(photo.TimerEnabled());
    photo.ReplayTick();
    EXPECT_EQ(photo.PhotoFrame(), 24);
    // Pause after the end turns the timer on again; its tick only stops it.
    photo.Pause();
    EXPECT_TRUE(photo.TimerEnabled());
    photo.ReplayTick();
    EXPECT_EQ(photo.PhotoFrame(), 24);
    EXPECT_FALSE(photo.TimerEnabled());

    // Slow Motion again starts over.
    photo.SlowMotion();
    EXPECT_EQ(photo.PhotoFrame(), 13);
    EXPECT_TRUE(photo.Picture(0).Visible);
}

TEST(PhotoFinish, EarlyFinishReplaysFromTheFirstFrame) {
    MeetingState state;
    SetUpFinish(state, 5, {0, 3, 6, 9, 12});
    state.FinishFrame = 4;
    PhotoFinish photo(state);
    photo.SlowMotion();
    EXPECT_EQ(photo.PhotoFrame(), 1);
}

}  // namespace
}  // namespace verdano
