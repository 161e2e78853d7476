// Several listeners to one race: the caller's voice, a season's standings.
#pragma once

#include <vector>

#include "game/race_caller.h"

namespace verdano {

// Hands each event on to every listener in the order they were added.
class RaceListenerList final : public RaceListener {
public:
    RaceListenerList() = default;
    explicit RaceListenerList(std::vector<RaceListener*> listeners) : listeners_(std::move(listeners)) {}
    void Add(RaceListener* listener) {
        if (listener) listeners_.push_back(listener);
    }
    void FrameShown(const MeetingState& state) override {
        for (RaceListener* l : listeners_) l->FrameShown(state);
    }
    void Skipped(const MeetingState& state) override {
        for (RaceListener* l : listeners_) l->Skipped(state);
    }
    void ResultsPosted(const MeetingState& state, bool newTrackRecord) override {
        for (RaceListener* l : listeners_) l->ResultsPosted(state, newTrackRecord);
    }

private:
    std::vector<RaceListener*> listeners_;
};

}  // namespace verdano
