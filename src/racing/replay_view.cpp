/*
 * Plays a kept race again by moving one frame number over a run that the constructor rebuilds
 * once. Tick moves that number by the speed and JumpToPole sets it outright; positions, order and
 * pole calls are then read from the run at that frame. Frame 0 stands for the time before the
 * start, and the run's own frames count from 1. Both movers do nothing unless the rebuilt run has
 * proved its digest.
 */
#include "racing/replay_view.h"

#include <algorithm>

#include "platform/text_format.h"
#include "racing/simulation.h"

namespace verdano {

ReplayPresenter::ReplayPresenter(const std::filesystem::path& appDir, std::int32_t race) {
    caption_ = "Replay: Race #" + IntText(race);
    const FindReplayResult found = FindReplay(appDir, race);
    if (found.Newer) {
        problem_ = "REPLAYS.VD was written by a later version of the game, which this one cannot read.";
        return;
    }
    if (!found.Record) {
        problem_ = "No replay of Race #" + IntText(race) + " is kept.";
        return;
    }
    record_ = *found.Record;
    // The race is simulated again here, once; from then on a frame is only looked up.
    const RebuiltReplay rebuilt = RebuildReplay(record_);
    digestLine_ = "Digest " + DigestText(rebuilt.Digest);
    if (!rebuilt.Run) {
        problem_ = "The replay of Race #" + IntText(race) + " is not the race that was run: its frames give digest " +
                   DigestText(rebuilt.Digest) + " where the race gave " + DigestText(record_.Digest) +
                   ". It will not play.";
        return;
    }
    run_ = *rebuilt.Run;
    playable_ = true;
}

int ReplayPresenter::LeaderAt(int frame) const {
    int best = 0;
    for (int e = 0; e < record_.FieldSize; ++e) best = std::max(best, static_cast<int>(run_.RunX(frame, e)));
    return best;
}

int ReplayPresenter::PoleOfFrame(int frame) const {
    // The leader's pixels divided by a furlong's, capped because horses run on past the wire while
    // the rest come home.
    return frame < 1 ? 0 : std::min<int>(record_.RaceFurlongs, LeaderAt(frame) / kFurlongPixels);
}

std::vector<int> ReplayPresenter::Order() const {
    std::vector<int> order;
    for (int e = 0; e < record_.FieldSize; ++e) order.push_back(e);
    // Further along first; level ones in program order.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return PositionOf(a) != PositionOf(b) ? PositionOf(a) > PositionOf(b) : a < b;
    });
    for (int& e : order) e += 1;
    return order;
}

void ReplayPresenter::Call(int pole) {
    std::string text = pole >= record_.RaceFurlongs ? "The finish:" : "At the " + IntText(pole) + " furlong pole:";
    const std::vector<int> order = Order();
    for (std::size_t k = 0; k < order.size() && k < 4; ++k) text += (k ? ", " : " ") + IntText(order[k]);
    lastCall_ = text;
}

bool ReplayPresenter::Tick() {
    if (!playable_ || speed_ == ReplaySpeed::Paused || Finished()) return false;
    const int before = PoleOfFrame(frame_);
    int step = static_cast<int>(speed_);
    // The last furlong in slow motion: a frame every second tick.
    if (frame_ >= 1 && LeaderAt(frame_) >= (record_.RaceFurlongs - 1) * kFurlongPixels) {
        // Slow motion overrides the chosen speed: successive ticks step 0, 1, 0, 1, even at 4x. A
        // step of 0 leaves the pole as it was, so no call is repeated.
        step = (++slowTicks_ % 2 == 0) ? 1 : 0;
    }
    frame_ = std::min<int>(run_.FrameTotal, frame_ + step);
    const int after = PoleOfFrame(frame_);
    if (after > before) {
        Call(after);
        return true;
    }
    return false;
}

void ReplayPresenter::JumpToPole(int pole) {
    if (!playable_) return;
    pole = std::clamp(pole, 0, static_cast<int>(record_.RaceFurlongs));
    speed_ = ReplaySpeed::Paused;
    if (pole == 0) {
        frame_ = 0;
        lastCall_.clear();
        return;
    }
    // Searches from frame 1, the first the run holds, and stops at the last frame at the latest.
    int f = 1;
    while (f < run_.FrameTotal && LeaderAt(f) < pole * kFurlongPixels) ++f;
    frame_ = f;
    Call(pole);
}

}  // namespace verdano
