// The windows of Next Race on screen: the stable and the entries window, and
// the busy pointer while the card is drawn.
#pragma once

#include <optional>

#include "racing/race_card.h"
#include "ui/core/dialog_util.h"

namespace verdano {

class Rorod;

class QtRaceCardScreens final : public RaceCardScreens {
public:
    explicit QtRaceCardScreens(Rorod& window) : window_(window) {}
    // The pointer is always given back, however Next Race ends.
    ~QtRaceCardScreens() override = default;

    void ShowStable() override;
    void ShowEntries() override;
    void SetBusyPointer(bool busy) override;

private:
    Rorod& window_;
    std::optional<BusyPointer> busy_;
};

}  // namespace verdano
