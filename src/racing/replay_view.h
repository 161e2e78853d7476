// The replay window's presenter: a past race played again from REPLAYS.VD
// with its controls (pause, 1x, 2x, 4x, a jump to any pole, the last furlong
// in slow motion), the order at each pole as the calls give it, and the
// digest that proves it. It changes nothing: no money, no file, no horse.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "racing/replays.h"

namespace verdano {

enum class ReplaySpeed { Paused = 0, Normal = 1, Double = 2, Quadruple = 4 };

class ReplayPresenter {
public:
    // Reads the race's record and rebuilds its run.
    ReplayPresenter(const std::filesystem::path& appDir, std::int32_t race);

    bool Playable() const { return playable_; }
    const std::string& Caption() const { return caption_; }   // "Replay: Race #N"
    const std::string& Problem() const { return problem_; }   // why it does not play
    const std::string& DigestLine() const { return digestLine_; }

    void SetSpeed(ReplaySpeed speed) { speed_ = speed; }
    ReplaySpeed Speed() const { return speed_; }
    // One tick of the window's timer: the frames its speed moves, one frame
    // every second tick in the last furlong. True when a pole was passed
    // (its call is then in LastCall()).
    bool Tick();
    // To the frame the leader reaches pole p (0 the start, the race's
    // furlongs the wire); the replay pauses there.
    void JumpToPole(int pole);
    bool Finished() const { return frame_ >= run_.FrameTotal; }

    int Frame() const { return frame_; }
    int FieldSize() const { return record_.FieldSize; }
    int Furlongs() const { return record_.RaceFurlongs; }
    // Each entry's place on the track in the current frame (0 before the start).
    int PositionOf(int entry) const { return frame_ < 1 ? 0 : run_.RunX(frame_, entry); }
    int SpriteOf(int entry) const { return frame_ < 1 ? entry * 10 : run_.RunSprite(frame_, entry); }
    // The program numbers in running order at the current frame.
    std::vector<int> Order() const;
    // "At the 2 furlong pole: 3, 7, 1, 5" / "The finish: ...": the last pole passed.
    const std::string& LastCall() const { return lastCall_; }
    const RaceRun& Run() const { return run_; }

private:
    int LeaderAt(int frame) const;
    int PoleOfFrame(int frame) const;
    void Call(int pole);

    ReplayRecord record_;
    RaceRun run_;
    bool playable_ = false;
    std::string caption_, problem_, digestLine_, lastCall_;
    ReplaySpeed speed_ = ReplaySpeed::Normal;
    int frame_ = 0;
    int slowTicks_ = 0;
};

}  // namespace verdano
