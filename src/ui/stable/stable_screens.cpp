#include "ui/stable/stable_screens.h"

#include "ui/stable/jockey.h"

namespace verdano {

void QtStableScreens::ShowJockey() {
    Jockey dlg(state_, parent_);
    dlg.exec();
}

// The top-horses window opens here once the game has it.
void QtStableScreens::ShowTopHorses() {}

// The past-performances window of horseNumber opens here once the game has
// it; the PastPerf fields are already set.
void QtStableScreens::ShowPastPerformances(int horseNumber) { (void)horseNumber; }

}  // namespace verdano
