// The windows the stable window opens: the jockey's instructions, the top
// horses and a horse's past performances.
#pragma once

#include "state/game_state.h"
#include "platform/ports.h"
#include "stable/stable.h"

class QWidget;

namespace verdano {

class QtStableScreens final : public StableScreens {
public:
    QtStableScreens(MeetingState& state, Ports& ports, QWidget* parent)
        : state_(state), ports_(ports), parent_(parent) {}

    void ShowJockey() override;
    void ShowTopHorses() override;
    void ShowPastPerformances(int horseNumber) override;

private:
    MeetingState& state_;
    Ports& ports_;
    QWidget* parent_;
};

}  // namespace verdano
