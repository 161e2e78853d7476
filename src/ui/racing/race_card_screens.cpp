#include "ui/racing/race_card_screens.h"

#include "ui/core/rorod.h"
#include "ui/core/season_windows.h"
#include "ui/stable/stable.h"
#include "ui/wagering/entries.h"

namespace verdano {

void QtRaceCardScreens::ShowStable() {
    busy_.reset();
    window_.Refresh();
    Stable dlg(window_.State(), window_.GamePorts(), &window_, WindowSeasonSetup(window_));
    dlg.exec();
}

void QtRaceCardScreens::ShowEntries() {
    busy_.reset();
    // The track shows the field at the start while the betting runs.
    window_.Refresh();
    Entries dlg(window_.State(), window_.GamePorts(), &window_);
    dlg.exec();
}

void QtRaceCardScreens::SetBusyPointer(bool busy) {
    if (busy && !busy_) busy_.emplace();
    if (!busy) busy_.reset();
}

}  // namespace verdano
