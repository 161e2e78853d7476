#include "ui/stable/stable_screens.h"

#include "platform/text_format.h"
#include "platform/text_format.h"
#include "ui/reports/report_windows.h"
#include "ui/stable/jockey.h"

namespace verdano {

void QtStableScreens::ShowJockey() {
    Jockey dlg(state_, parent_);
    dlg.exec();
}

void QtStableScreens::ShowTopHorses() { verdano::ShowTopHorses(state_, ports_, parent_); }

// The PastPerf fields are already set; the caption carries the name in capitals.
void QtStableScreens::ShowPastPerformances(int) {
    verdano::ShowPastPerformances(state_, ports_, parent_,
                                  "Past Performances:  " + Capitals(Trim(state_.PastPerfHorseName)));
}

}  // namespace verdano
